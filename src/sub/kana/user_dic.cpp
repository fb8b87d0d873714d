// The user's words as a MeCab user dictionary: written as MeCab's CSV,
// compiled by MeCab's own dictionary compiler in the library, and kept in
// the user's cache, keyed by the words and the system dictionary, so that
// a second start compiles nothing. A cached dictionary is used only when
// its checksum is right.

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cache_dir.h"
#include "platform/file_name.h"
#include "platform/quiet_stdio.h"
#include "sub/kana/analyser.h"
#include "sub/kana/segmentation.h"

namespace {

#include "sub/kana/user_ids.inc"

// Low enough that a listed word wins over any split of its characters
// into the dictionary's words (whose costs and connections stay above
// -7000 and -17000).
constexpr int kUserWordCost = -20000;

// Changes whenever the CSV or the compile changes, so that old caches are
// left alone.
constexpr std::string_view kFormat = "furigana user words 2";

namespace fs = std::filesystem;

fs::path Path(const std::string& utf8) { return Path_from_utf8(utf8); }

std::string Utf8(const fs::path& path) { return Utf8_from_path(path); }

// FNV-1a over eight bytes at a time (the dictionary's matrix is a few
// MiB, hashed at every start), then over the bytes left.
std::uint64_t Fnv(std::string_view bytes, std::uint64_t hash = 0xcbf29ce484222325ull) {
  std::size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + i, 8);
    hash ^= word;
    hash *= 0x100000001b3ull;
    hash ^= hash >> 29;
  }
  for (; i < bytes.size(); ++i) {
    hash ^= static_cast<unsigned char>(bytes[i]);
    hash *= 0x100000001b3ull;
  }
  return hash;
}

std::string Hex(std::uint64_t v) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out(16, '0');
  for (int i = 15; i >= 0; --i, v >>= 4) out[static_cast<std::size_t>(i)] = kDigits[v & 15];
  return out;
}

bool Read_file(const fs::path& path, std::string& bytes) {
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  if (ec) return false;
  std::ifstream f(path, std::ios::binary);
  if (!f) return false;
  bytes.resize(static_cast<std::size_t>(size));
  f.read(bytes.data(), static_cast<std::streamsize>(size));
  return f.gcount() == static_cast<std::streamsize>(size);
}

bool Write_file(const fs::path& path, std::string_view bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  f.close();
  return static_cast<bool>(f);
}

// A CSV field as MeCab reads it: quoted when it holds a comma or a quote.
std::string Field(std::string_view s) {
  bool plain = true;
  for (const char c : s) plain = plain && c != ',' && c != '"';
  if (plain) return std::string(s);
  std::string out = "\"";
  for (const char c : s) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

}  // namespace

std::string User_dictionary_csv(const std::vector<User_word>& words) {
  std::string csv;
  std::string ids = ",";
  ids.append(std::to_string(kUserWordLeftId)).append(",").append(std::to_string(kUserWordRightId));
  ids.append(",").append(std::to_string(kUserWordCost)).append(",名詞,固有名詞,一般,*,*,*,");
  for (const User_word& w : words) {
    const std::string surface = Field(w.surface);
    csv.append(surface).append(ids).append(surface).append(",");
    csv.append(Field(w.reading)).append(",").append(Field(w.reading)).append("\n");
  }
  return csv;
}

bool Compile_user_dictionary(const std::vector<User_word>& words, const std::string& system_dir,
                             const std::string& cache_dir, User_dictionary& out, std::string& error) {
  out = User_dictionary{};
  const std::string csv = User_dictionary_csv(words);
  // The dictionary: its matrix decides which ids are valid, and its size
  // tells one build of it from another.
  std::string matrix;
  if (!Read_file(Path(system_dir + "/matrix.bin"), matrix)) {
    error = "cannot read " + system_dir + "/matrix.bin";
    return false;
  }
  std::error_code ec;
  const auto sys_size = fs::file_size(Path(system_dir + "/sys.dic"), ec);
  std::uint64_t key = Fnv(kFormat);
  key = Fnv(matrix, key);
  key = Fnv(std::to_string(ec ? 0 : sys_size), key);
  key = Fnv(csv, key);

  const fs::path dir = Path(cache_dir);
  fs::create_directories(dir, ec);
  if (ec) {
    error = "cannot make the cache folder " + cache_dir + ": " + ec.message();
    return false;
  }
  const fs::path dic = dir / ("words-" + Hex(key) + ".dic");
  const fs::path sum = dir / ("words-" + Hex(key) + ".sum");

  // A cached dictionary whose checksum is right.
  std::string bytes, recorded;
  if (Read_file(dic, bytes) && Read_file(sum, recorded) && recorded == Hex(Fnv(bytes)) + "\n") {
    out.path = Utf8(dic);
    out.from_cache = true;
    return true;
  }

  // Compiled under names of this run's own, then renamed into place, so
  // that another process never reads half a file.
  std::random_device random;
  const std::string tag = Hex((std::uint64_t{random()} << 32) ^ random()).substr(8);
  const fs::path csv_path = dir / ("words-" + tag + ".csv");
  const fs::path tmp_dic = dir / ("words-" + tag + ".dic.tmp");
  const fs::path tmp_sum = dir / ("words-" + tag + ".sum.tmp");
  if (!Write_file(csv_path, csv) || !Write_file(tmp_dic, "")) {
    error = "cannot write in the cache folder " + cache_dir;
    fs::remove(csv_path, ec);
    fs::remove(tmp_dic, ec);
    return false;
  }
  std::string arg0 = "mecab-dict-index", d = "-d", u = "-u", f = "-f", t = "-t", utf8 = "utf-8";
  std::string sys = system_dir, user = Utf8(tmp_dic), source = Utf8(csv_path), utf8_to = "utf-8";
  char* argv[] = {arg0.data(), d.data(), sys.data(), u.data(), user.data(), f.data(), utf8.data(),
                  t.data(), utf8_to.data(), source.data()};
  int status = 0;
  {
    // The compiler reports its progress on standard output, which is the
    // host's or the result's.
    const Quiet_stdio quiet;
    status = mecab_dict_index(10, argv);
  }
  fs::remove(csv_path, ec);
  if (status != 0 || !Read_file(tmp_dic, bytes) || bytes.empty()) {
    error = "the dictionary compiler failed on the words";
    fs::remove(tmp_dic, ec);
    return false;
  }
  if (!Write_file(tmp_sum, Hex(Fnv(bytes)) + "\n")) {
    error = "cannot write in the cache folder " + cache_dir;
    fs::remove(tmp_dic, ec);
    fs::remove(tmp_sum, ec);
    return false;
  }
  fs::rename(tmp_dic, dic, ec);
  if (!ec) fs::rename(tmp_sum, sum, ec);
  if (ec) {
    error = "cannot write in the cache folder " + cache_dir + ": " + ec.message();
    fs::remove(tmp_dic, ec);
    fs::remove(tmp_sum, ec);
    return false;
  }
  out.path = Utf8(dic);
  return true;
}

bool Use_user_words(const std::vector<User_word>& words, std::string& error) {
  if (words.empty()) return true;
  const std::string system_dir = System_dictionary_dir();
  if (system_dir.empty()) {
    error = "no dictionary to add the words to";
    return false;
  }
  std::string cache = User_cache_dir();
  std::error_code ec;
  // Without a cache folder of the user's, the words are compiled anew for
  // every process, in a folder of its own.
  if (cache.empty()) {
    cache = Utf8(fs::temp_directory_path(ec)) + "/furigana-cache";
    if (ec) {
      error = "no folder to compile the words in";
      return false;
    }
  } else {
    cache += "/furigana";
  }
  User_dictionary dic;
  if (!Compile_user_dictionary(words, system_dir, cache, dic, error)) return false;
  // MeCab takes a list of user dictionaries separated by commas.
  if (dic.path.find(',') != std::string::npos) {
    error = "the cache folder's path holds a comma, which MeCab cannot take: " + cache;
    return false;
  }
  if (!Set_user_dictionary(dic.path)) {
    error = "the dictionary is loaded already";
    return false;
  }
  return true;
}
