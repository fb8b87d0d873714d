#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/cache_dir.h"

namespace {

// `dir` made with mode 0700 when it is missing; true when it is a real
// folder (not a link) of this user's that no one else may write to.
bool Private_folder(const std::string& dir, std::string& why) {
  if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
    why = "cannot make " + dir + ": " + std::strerror(errno);
    return false;
  }
  struct stat st{};
  if (lstat(dir.c_str(), &st) != 0) {
    why = "cannot use " + dir + ": " + std::strerror(errno);
    return false;
  }
  if (!S_ISDIR(st.st_mode) || st.st_uid != geteuid() || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    why = dir + " is not a folder of this user's alone";
    return false;
  }
  return true;
}

}  // namespace

std::string Program_cache_dir(std::string& error) {
  std::string base;
  // XDG: a relative path is to be ignored.
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg != nullptr && xdg[0] == '/') {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
    base = std::string(home) + "/.cache";
  }
  if (!base.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(base, ec);
    const std::string dir = base + "/furigana";
    if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
      error = "cannot make the cache folder " + dir + ": " + std::strerror(errno);
      return {};
    }
    return dir;
  }

  // The temporary folder is everyone's: a name there is ours only when
  // the folder behind it is.
  std::string tmp = "/tmp";
  if (const char* t = std::getenv("TMPDIR"); t != nullptr && t[0] == '/') tmp = t;
  while (tmp.size() > 1 && tmp.back() == '/') tmp.pop_back();
  const std::string dir = tmp + "/furigana-" + std::to_string(geteuid());
  std::string why;
  if (Private_folder(dir, why)) return dir;
  std::string fresh = tmp + "/furigana-XXXXXX";
  if (mkdtemp(fresh.data()) == nullptr) {
    error = why + "; cannot make a folder of this run's own in " + tmp + ": " + std::strerror(errno);
    return {};
  }
  return fresh;
}
