// A user's words, to the dictionary they become. Two kinds of input:
// - any bytes, as a words file: parsed, and the words it gives compiled
//   into a user dictionary by MeCab's compiler. Checked: every word has a
//   surface of at most kMaxWordChars characters without blanks or control
//   characters and a katakana reading of at most as many; no more lines
//   are named than allowed; the words compile, every one of them, and the
//   dictionary is found again in the cache.
// - after a first byte 0xFF, words made straight from the bytes, of any
//   length (a second byte repeats each surface up to 255 times), the way
//   the dictionary source would get them from a longer field: each byte
//   is a character of a small alphabet that holds what must be quoted.
//   Checked: every line of the source is shorter than the compiler's line
//   (kMaxDictionaryLine), every longer one is told with its place, each
//   line's first field reads back, as the compiler splits it, as the
//   word's surface; and the lines kept compile, every one of them.

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "check.h"
#include "settings/words_file.h"
#include "sub/analysis/analyser.h"
#include "sub/analysis/user_dic.h"
#include "text/utf8.h"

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
  chars = 0;
  for (std::size_t i = 0; i < w.reading.size(); ++chars) {
    const utf8::Char c = utf8::Decode(w.reading, i);
    FUZZ_CHECK((c.code >= 0x30A1 && c.code <= 0x30FA) || (c.code >= 0x30FC && c.code <= 0x30FE));
    i += c.length;
  }
  FUZZ_CHECK(chars <= kMaxWordChars);
}

// The first field of a line as MeCab's compiler splits it: blanks before
// it skipped; quoted, up to the closing quote, a doubled quote standing for
// one; plain, up to the first comma.
std::string First_field(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  std::string field;
  if (i < line.size() && line[i] == '"') {
    for (++i; i < line.size(); ++i) {
      if (line[i] == '"') {
        if (i + 1 >= line.size() || line[i + 1] != '"') break;
        ++i;
      }
      field += line[i];
    }
    return field;
  }
  return std::string(line.substr(i, line.find(',', i) - i));
}

void Compile(const std::vector<User_word>& words) {
  User_dictionary dic, again;
  std::string error;
  FUZZ_CHECK(Compile_user_dictionary(words, System_dir(), Cache().string(), dic, error));
  FUZZ_CHECK(Compile_user_dictionary(words, System_dir(), Cache().string(), again, error));
  FUZZ_CHECK(again.from_cache && again.path == dic.path);
  std::error_code ec;
  fs::remove_all(Cache(), ec);
}

void Words_file(std::string_view bytes) {
  const Words_read read = Parse_words(bytes, "w.txt");
  for (const User_word& w : read.words) Check_word(w);
  std::size_t named = 0;
  for (const char c : read.report) named += c == '\n';
  FUZZ_CHECK(named <= kMaxReportedLines + 1);
  if (!read.words.empty()) Compile(read.words);
}

void Long_words(std::string_view bytes) {
  // What must be quoted, a blank inside, characters of 1 to 4 bytes.
  static constexpr std::string_view kSurface[] = {"A", ",", "\"", "漢", "あ", "𠮷", "ー", "x y"};
  static constexpr std::string_view kReading[] = {"ア", "ー", "ヴ"};
  const std::size_t repeat = bytes.empty() ? 1 : static_cast<unsigned char>(bytes[0]) + 1;
  if (!bytes.empty()) bytes.remove_prefix(1);
  std::vector<User_word> words;
  // Words are separated by a zero byte; in a word, the bytes before a 0x01
  // make the surface and those after it the reading.
  for (std::size_t begin = 0; begin < bytes.size() && words.size() < 16;) {
    std::size_t end = bytes.find('\0', begin);
    if (end == std::string_view::npos) end = bytes.size();
    const std::string_view word = bytes.substr(begin, end - begin);
    begin = end + 1;
    const std::size_t split = std::min(word.find('\x01'), word.size());
    User_word w;
    std::string once;
    for (const char c : word.substr(0, split)) once += kSurface[static_cast<unsigned char>(c) % 8];
    for (std::size_t i = 0; i < repeat; ++i) w.surface += once;
    for (const char c : word.substr(std::min(split + 1, word.size()))) {
      w.reading += kReading[static_cast<unsigned char>(c) % 3];
    }
    if (w.surface.empty() || w.reading.empty()) continue;
    w.where = "w.txt:" + std::to_string(words.size() + 1);
    words.push_back(std::move(w));
  }
  if (words.empty()) return;

  const User_csv csv = User_dictionary_csv(words);
  std::size_t lines = 0, told = 0;
  for (std::size_t begin = 0; begin < csv.csv.size(); ++lines) {
    const std::size_t lf = csv.csv.find('\n', begin);
    FUZZ_CHECK(lf != std::string::npos);
    FUZZ_CHECK(lf + 1 - begin < kMaxDictionaryLine);
    const std::string_view line = std::string_view(csv.csv).substr(begin, lf - begin);
    FUZZ_CHECK(line.find('\r') == std::string_view::npos && line.find('\0') == std::string_view::npos);
    begin = lf + 1;
  }
  for (const char c : csv.report) told += c == '\n';
  FUZZ_CHECK(lines == csv.lines && lines + told == words.size());
  // The words kept, in order, are the lines, each surface read back whole.
  std::vector<User_word> kept;
  std::size_t at = 0;
  for (const User_word& w : words) {
    if (csv.report.find(w.where + ": ") != std::string::npos) continue;
    const std::size_t lf = csv.csv.find('\n', at);
    FUZZ_CHECK(First_field(std::string_view(csv.csv).substr(at, lf - at)) == w.surface);
    at = lf + 1;
    kept.push_back(w);
  }
  FUZZ_CHECK(kept.size() == lines);
  // Blanks inside a surface are the parser's to refuse, not the
  // compiler's: the words compile all the same.
  if (!kept.empty()) Compile(kept);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = Fuzz_bytes(data, size);
  if (!bytes.empty() && static_cast<unsigned char>(bytes[0]) == 0xFF) {
    Long_words(bytes.substr(1));
  } else {
    Words_file(bytes);
  }
  return 0;
}
