// Writes the command's manual page and its bash completion, made from its
// options table, when the programs are built:
//   furigana_docs VERSION MAN_PAGE COMPLETION
#include <cstdio>
#include <string>

#include "furigana/option_docs.h"

namespace {

bool Write_file(const char* path, const std::string& text) {
  std::FILE* f = std::fopen(path, "wb");
  if (f == nullptr) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  return std::fclose(f) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("usage: furigana_docs VERSION MAN_PAGE COMPLETION\n", stderr);
    return 2;
  }
  for (const auto& [path, text] : {std::pair{argv[2], Man_page(argv[1])}, std::pair{argv[3], Bash_completion()}}) {
    if (!Write_file(path, text)) {
      std::perror(path);
      return 1;
    }
  }
  return 0;
}
