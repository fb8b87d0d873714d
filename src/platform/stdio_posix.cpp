/*
 * Examines and reads standard input by its descriptor, past stdio's buffer.
 */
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
    // A signal that interrupts the wait is no error to the caller: the read starts again.
    if (n >= 0 || errno != EINTR) return static_cast<long>(n);
  }
}

std::size_t File_size(std::FILE* f) {
  struct stat st {};
  if (fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
  const off_t at = ftello(f);
  // A 100-byte file at position 30 gives 70; a position past the end gives 0.
  return at >= 0 && st.st_size > at ? static_cast<std::size_t>(st.st_size - at) : 0;
}
