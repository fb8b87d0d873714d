#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include <windows.h>

#include "platform/stdio.h"

bool Stdin_is_stream() {
  const HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
  const DWORD type = in == INVALID_HANDLE_VALUE ? FILE_TYPE_UNKNOWN : GetFileType(in);
  return type == FILE_TYPE_PIPE || type == FILE_TYPE_CHAR;
}

void Set_binary_stdio() {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
}

long Read_stdin(char* buffer, std::size_t size) {
  const unsigned int chunk = size > (1u << 30) ? (1u << 30) : static_cast<unsigned int>(size);
  return _read(0, buffer, chunk);
}
