/*
 * Handles standard input and output through the C runtime's descriptors, and asks the system's
 * handle what kind of input it is.
 */
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <sys/types.h>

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
  // _read returns an int, so one call asks for at most 1 GiB; the caller reads on for more.
  const unsigned int chunk = size > (1u << 30) ? (1u << 30) : static_cast<unsigned int>(size);
  return _read(0, buffer, chunk);
}

std::size_t File_size(std::FILE* f) {
  // The 64-bit calls matter because long has 32 bits on Windows.
  struct _stat64 st {};
  if (_fstat64(_fileno(f), &st) != 0 || (st.st_mode & _S_IFMT) != _S_IFREG) return 0;
  const long long at = _ftelli64(f);
  return at >= 0 && st.st_size > at ? static_cast<std::size_t>(st.st_size - at) : 0;
}
