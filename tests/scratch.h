#pragma once
// Files for tests: a fresh directory, and bytes in and out.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

// A fresh scratch directory under the system's temporary directory.
inline std::filesystem::path Scratch_dir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "furigana-test-XXXXXX").string();
  return mkdtemp(pattern.data());
}

// A scratch directory that goes, with everything in it, at the end of its
// scope, even when a test took its write permission away.
struct Scratch {
  std::filesystem::path dir = Scratch_dir();
  Scratch() = default;
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  ~Scratch() {
    std::error_code ignored;
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ignored);
    std::filesystem::remove_all(dir, ignored);
  }
  std::string path(const std::string& name) const { return (dir / name).string(); }
};

inline std::string Slurp(const std::filesystem::path& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

inline void Spit(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream f(path, std::ios::binary);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
