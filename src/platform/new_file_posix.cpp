#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/new_file.h"

int Write_new_file(const std::string& path, std::string_view bytes) {
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0666);
  if (fd < 0) return errno;
  int error = 0;
  // One write normally takes it all; a short one (a full disk) goes on
  // until the system says why it stopped.
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      break;
    }
    if (n == 0) {
      error = EIO;
      break;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  if (close(fd) != 0 && error == 0) error = errno;
  return error;
}
