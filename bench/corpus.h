#pragma once
// The benchmark corpus: FURIGANA_CORPUS names the directory that
// scripts/bench fills with corpus.txt (UTF-8) and corpus.sjis (Shift_JIS).

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

inline std::string Read_corpus(const char* name) {
  const char* dir = std::getenv("FURIGANA_CORPUS");
  const std::string path = std::string(dir ? dir : "build-bench") + "/" + name;
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    std::fprintf(stderr, "cannot read %s (run scripts/bench)\n", path.c_str());
    std::exit(1);
  }
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}
