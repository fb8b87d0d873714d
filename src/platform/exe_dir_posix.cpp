/*
 * Reads the /proc/self/exe link and cuts the path at its last slash.
 */
#include <unistd.h>

#include <string>

#include "platform/exe_dir.h"

std::string Executable_dir() {
  std::string path(4096, '\0');
  const ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
  // readlink truncates without an error, so a completely filled buffer counts as a failure.
  if (n <= 0 || static_cast<std::size_t>(n) >= path.size()) return {};
  path.resize(static_cast<std::size_t>(n));
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash == 0 ? 1 : slash);
}
