#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>

#include "platform/file_name.h"
#include "platform/new_file.h"

int Write_new_file(const std::string& path, std::string_view bytes) {
  // Binary mode: text mode would write CR LF for every LF. By the UTF-16
  // name, as every file is opened.
  const int fd = _wopen(Path_from_utf8(path).c_str(), _O_RDWR | _O_CREAT | _O_TRUNC | _O_BINARY, _S_IREAD | _S_IWRITE);
  if (fd < 0) return errno;
  int error = 0;
  while (!bytes.empty()) {
    const unsigned chunk = bytes.size() > INT_MAX ? static_cast<unsigned>(INT_MAX)
                                                  : static_cast<unsigned>(bytes.size());
    const int n = _write(fd, bytes.data(), chunk);
    if (n < 0) {
      error = errno;
      break;
    }
    if (n == 0) {
      error = EIO;
      break;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  if (_close(fd) != 0 && error == 0) error = errno;
  return error;
}
