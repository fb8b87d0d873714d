#include "platform/stdio.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

// POSIX streams carry bytes as they are.
void Set_binary_stdio() {}

bool Stdin_is_stream() {
  struct stat st {};
  return fstat(0, &st) == 0 && !S_ISREG(st.st_mode) && !S_ISBLK(st.st_mode);
}

long Read_stdin(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t n = read(0, buffer, size);
    if (n >= 0 || errno != EINTR) return static_cast<long>(n);
  }
}
