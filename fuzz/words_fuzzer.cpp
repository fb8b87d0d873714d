// A user's words file of any bytes: parsed, and the words it gives
// compiled into a user dictionary by MeCab's compiler, which ends the
// process on input it cannot take, so every word that the parser lets
// through must be one it takes. Checked: every word has a surface of at
// most kMaxWordChars characters without blanks or control characters and
// a reading of katakana and ー; no more lines are named than allowed; a
// compiled dictionary is found again in the cache.

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "check.h"
#include "settings/words_file.h"
#include "sub/kana/analyser.h"
#include "sub/kana/utf8.h"

namespace {

namespace fs = std::filesystem;

const std::string& System_dir() {
  static const std::string dir = System_dictionary_dir();
  FUZZ_CHECK(!dir.empty());
  return dir;
}

const fs::path& Cache() {
  static const fs::path cache = fs::temp_directory_path() / ("furigana-words-fuzz-" + std::to_string(getpid()));
  return cache;
}

void Check_word(const User_word& w) {
  FUZZ_CHECK(!w.surface.empty() && !w.reading.empty());
  std::size_t chars = 0;
  for (std::size_t i = 0; i < w.surface.size(); ++chars) {
    const utf8::Char c = utf8::Decode(w.surface, i);
    FUZZ_CHECK(c.code >= 0x20 && c.code != ' ' && c.code != 0x7F && c.code != 0x3000);
    i += c.length;
  }
  FUZZ_CHECK(chars <= kMaxWordChars);
  for (std::size_t i = 0; i < w.reading.size();) {
    const utf8::Char c = utf8::Decode(w.reading, i);
    FUZZ_CHECK((c.code >= 0x30A1 && c.code <= 0x30FA) || (c.code >= 0x30FC && c.code <= 0x30FE));
    i += c.length;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Words_read read = Parse_words(Fuzz_bytes(data, size), "w.txt");
  for (const User_word& w : read.words) Check_word(w);
  std::size_t named = 0;
  for (const char c : read.report) named += c == '\n';
  FUZZ_CHECK(named <= kMaxReportedLines + 1);
  if (read.words.empty()) return 0;

  User_dictionary dic, again;
  std::string error;
  FUZZ_CHECK(Compile_user_dictionary(read.words, System_dir(), Cache().string(), dic, error));
  FUZZ_CHECK(Compile_user_dictionary(read.words, System_dir(), Cache().string(), again, error));
  FUZZ_CHECK(again.from_cache && again.path == dic.path);
  std::error_code ec;
  fs::remove_all(Cache(), ec);
  return 0;
}
