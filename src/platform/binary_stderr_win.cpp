/*
 * Switches the C runtime's descriptor behind stderr to untranslated output.
 */
#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "platform/binary_stderr.h"

void Set_binary_stderr() { _setmode(_fileno(stderr), _O_BINARY); }
