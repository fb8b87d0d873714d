#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "platform/stdio.h"

void Set_binary_stdio() {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
}
