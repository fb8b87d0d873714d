// The user's words as a MeCab user dictionary: written as MeCab's CSV,
// compiled by MeCab's own dictionary compiler in the library, and kept in
// the user's cache, keyed by the words and the system dictionary, so that
// a second start compiles nothing. A cached dictionary is used only when
// its checksum is right.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cache_dir.h"
#include "platform/contained.h"
#include "platform/file_name.h"
#include "sub/analysis/analyser.h"
#include "sub/analysis/models.h"
#include "sub/analysis/segmentation.h"
#include "sub/analysis/user_dic.h"
#include "text/trim.h"

namespace {

#include "sub/analysis/user_ids.inc"

// Low enough that a listed word wins over any split of its characters
// into the dictionary's words (whose costs and connections stay above
// -7000 and -17000).
constexpr int kUserWordCost = -20000;

// Changes whenever the CSV or the compile changes, so that old caches are
// left alone.
constexpr std::string_view kFormat = "furigana user words 4";

// Temporary files of a compile that are older than this were left by a
// process that ended before it could remove them.
constexpr auto kStaleAfter = std::chrono::hours(1);

// The dictionaries kept in the cache, the most recently used first; the
// others go (one for each set of words a user has had).
constexpr std::size_t kKeptDictionaries = 8;

// MeCab's user dictionary file: a header of ten 32-bit numbers and the
// name of its character set, then the double array, the tokens and the
// features.
constexpr std::uint32_t kDictionaryMagic = 0xef718f77u;
constexpr std::uint32_t kDictionaryVersion = 102;
constexpr std::uint32_t kUserDictionaryType = 1;
constexpr std::size_t kHeaderSize = 10 * 4 + 32;

namespace fs = std::filesystem;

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
  Whole_file file = Read_whole_file(Utf8_from_path(path));
  bytes = std::move(file.bytes);
  return file.read;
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


std::uint32_t U32(std::string_view bytes, std::size_t at) {
  std::uint32_t v;
  std::memcpy(&v, bytes.data() + at, 4);
  return v;
}

std::uint16_t U16(std::string_view bytes, std::size_t at) {
  std::uint16_t v;
  std::memcpy(&v, bytes.data() + at, 2);
  return v;
}

// What a compiled user dictionary must be for MeCab to load it beside the
// system dictionary: whole (MeCab's compiler writes without checking, so a
// full disk leaves a short file), for these words (a line the compiler
// could not read is a word fewer), and of the system dictionary's matrix
// and character set.
bool Whole_dictionary(std::string_view bytes, std::size_t words, std::uint16_t left_size, std::uint16_t right_size) {
  if (bytes.size() < kHeaderSize) return false;
  std::string charset(bytes.substr(40, 32));
  charset = Ascii_lower(charset.c_str());
  return (U32(bytes, 0) ^ kDictionaryMagic) == bytes.size() && U32(bytes, 4) == kDictionaryVersion &&
         U32(bytes, 8) == kUserDictionaryType && U32(bytes, 12) == words && U32(bytes, 16) == left_size &&
         U32(bytes, 20) == right_size &&
         kHeaderSize + std::uint64_t{U32(bytes, 24)} + U32(bytes, 28) + U32(bytes, 32) == bytes.size() &&
         (charset == "utf-8" || charset == "utf8");
}

bool Starts_with(const std::string& s, std::string_view prefix) { return s.compare(0, prefix.size(), prefix) == 0; }
bool Ends_with(const std::string& s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Removes what crashed compiles left, and all but the dictionaries used
// most recently. A file that another process has open stays (Windows
// does not remove it); it goes on a later start.
void Tidy_cache(const fs::path& dir, const fs::path& in_use) {
  std::error_code ec;
  const auto now = fs::file_time_type::clock::now();
  std::vector<std::pair<fs::file_time_type, fs::path>> dictionaries;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = Utf8_from_path(it->path().filename());
    if (!Starts_with(name, "words-")) continue;
    std::error_code time_ec;
    const fs::file_time_type time = fs::last_write_time(it->path(), time_ec);
    if (time_ec) continue;
    if (Ends_with(name, ".csv") || Ends_with(name, ".tmp")) {
      std::error_code ignored;
      if (now - time > kStaleAfter) fs::remove(it->path(), ignored);
    } else if (Ends_with(name, ".dic") && it->path() != in_use) {
      // Last used when its checksum was last touched.
      fs::path sum = it->path();
      sum.replace_extension(".sum");
      const fs::file_time_type used = fs::last_write_time(sum, time_ec);
      dictionaries.emplace_back(time_ec ? time : std::max(time, used), it->path());
    }
  }
  if (dictionaries.size() < kKeptDictionaries) return;
  std::sort(dictionaries.begin(), dictionaries.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (std::size_t i = kKeptDictionaries - 1; i < dictionaries.size(); ++i) {
    fs::path sum = dictionaries[i].second;
    sum.replace_extension(".sum");
    std::error_code ignored;
    if (fs::remove(dictionaries[i].second, ignored)) fs::remove(sum, ignored);
  }
}

}  // namespace

User_csv User_dictionary_csv(const std::vector<User_word>& words, Dictionary_kind kind) {
  User_csv out;
  const bool unidic = kind == Dictionary_kind::unidic;
  std::string ids = ",";
  ids.append(std::to_string(unidic ? kUnidicUserWordLeftId : kIpadicUserWordLeftId)).append(",");
  ids.append(std::to_string(unidic ? kUnidicUserWordRightId : kIpadicUserWordRightId));
  ids.append(",").append(std::to_string(kUserWordCost)).append(",名詞,固有名詞,一般,*,*,*,");
  std::string line;
  for (const User_word& w : words) {
    const std::string surface = Field(w.surface), reading = Field(w.reading);
    line.assign(surface).append(ids);
    if (unidic) {
      // UniDic's 29 features: lForm, lemma, orth, pron, orthBase,
      // pronBase, goshu (固, a proper noun's), six of inflection, type,
      // kana, kanaBase, form, formBase, accent (three), lid, lemma_id.
      line.append(reading).append(",").append(surface).append(",").append(surface).append(",");
      line.append(reading).append(",").append(surface).append(",").append(reading).append(",固,*,*,*,*,*,*,体,");
      for (int k = 0; k < 4; ++k) line.append(reading).append(",");
      line.append("*,*,*,0,0,");
    } else {
      line.append(surface).append(",").append(reading).append(",").append(reading).append(",");
    }
    line.append(kUserWordMark).append("\n");
    if (line.size() >= kMaxDictionaryLine) {
      out.report += (w.where.empty() ? w.surface : w.where) + ": the word makes a dictionary entry of " +
                    std::to_string(line.size()) + " bytes, more than the dictionary compiler reads (" +
                    std::to_string(kMaxDictionaryLine - 1) + ")\n";
      continue;
    }
    out.csv += line;
    ++out.lines;
  }
  return out;
}

bool Compile_user_dictionary(const std::vector<User_word>& words, const std::string& system_dir,
                             const std::string& cache_dir, User_dictionary& out, std::string& error,
                             Dictionary_kind kind) {
  out = User_dictionary{};
  const User_csv csv = User_dictionary_csv(words, kind);
  out.report = csv.report;
  if (csv.lines == 0) {
    error = "no word fits the dictionary";
    return false;
  }
  // The dictionary: its matrix decides which ids are valid, and its size
  // tells one build of it from another.
  // Only the matrix's size, in its first four bytes, is read: UniDic's
  // matrix is 480 MB.
  std::string matrix(4, '\0');
  {
    std::ifstream f(Path_from_utf8(system_dir + "/matrix.bin"), std::ios::binary);
    if (!f || !f.read(matrix.data(), 4)) {
      error = "cannot read " + system_dir + "/matrix.bin";
      return false;
    }
  }
  const std::uint16_t left_size = U16(matrix, 0), right_size = U16(matrix, 2);
  // MeCab's compiler ends on an id the matrix does not have; UniDic's ids
  // differ from one build of it to the next.
  const bool unidic = kind == Dictionary_kind::unidic;
  const bool fits = unidic ? left_size == kUnidicLeftIds && right_size == kUnidicRightIds
                           : kIpadicUserWordLeftId < left_size && kIpadicUserWordRightId < right_size;
  if (!fits) {
    error = "the dictionary in " + system_dir + " is not the one the words are made for";
    return false;
  }
  std::error_code ec;
  const auto sys_size = fs::file_size(Path_from_utf8(system_dir + "/sys.dic"), ec);
  const auto matrix_size = fs::file_size(Path_from_utf8(system_dir + "/matrix.bin"), ec);
  std::uint64_t key = Fnv(kFormat);
  key = Fnv(matrix, key);
  key = Fnv(std::to_string(ec ? 0 : matrix_size), key);
  key = Fnv(std::to_string(ec ? 0 : sys_size), key);
  key = Fnv(csv.csv, key);

  const fs::path dir = Path_from_utf8(cache_dir);
  fs::create_directories(dir, ec);
  if (ec) {
    error = "cannot make the cache folder " + cache_dir + ": " + ec.message();
    return false;
  }
  const fs::path dic = dir / ("words-" + Hex(key) + ".dic");
  const fs::path sum = dir / ("words-" + Hex(key) + ".sum");

  // A cached dictionary whose checksum is right, and which MeCab will take.
  const auto cached = [&] {
    std::string bytes, recorded;
    return Read_file(dic, bytes) && Read_file(sum, recorded) && recorded == Hex(Fnv(bytes)) + "\n" &&
           Whole_dictionary(bytes, csv.lines, left_size, right_size);
  };
  // The dictionary at `path` is the one used; the cache is tidied around it.
  const auto use = [&](const fs::path& path, bool from_cache) {
    Tidy_cache(dir, path);
    out.path = Utf8_from_path(path);
    out.from_cache = from_cache;
    return true;
  };
  if (cached()) {
    // Used now: the last to go when the cache is tidied. The time goes on
    // the checksum, so that the dictionary's own tells when it was made.
    fs::last_write_time(sum, fs::file_time_type::clock::now(), ec);
    return use(dic, true);
  }

  // Compiled under names of this run's own, then renamed into place, so
  // that another process never reads half a file.
  std::random_device random;
  const std::string tag = Hex((std::uint64_t{random()} << 32) ^ random()).substr(8);
  const fs::path csv_path = dir / ("words-" + tag + ".csv");
  const fs::path tmp_dic = dir / ("words-" + tag + ".dic.tmp");
  const fs::path tmp_sum = dir / ("words-" + tag + ".sum.tmp");
  const auto remove_temporaries = [&] {
    std::error_code ignored;
    fs::remove(csv_path, ignored);
    fs::remove(tmp_dic, ignored);
    fs::remove(tmp_sum, ignored);
  };
  if (!Write_file(csv_path, csv.csv) || !Write_file(tmp_dic, "")) {
    error = "cannot write in the cache folder " + cache_dir;
    remove_temporaries();
    return false;
  }
  // MeCab's compiler ends its process on what it cannot do (a folder it
  // cannot write, a full disk): it runs where that cannot end this one,
  // on POSIX in the program FURIGANA_DICT_INDEX (dict_index_main.cpp).
  const Contained_run run = Run_contained(mecab_dict_index, FURIGANA_DICT_INDEX,
                                          {"mecab-dict-index", "-d", system_dir, "-u", Utf8_from_path(tmp_dic), "-f",
                                           "utf-8", "-t", "utf-8", Utf8_from_path(csv_path)});
  std::string bytes;
  if (run.status != 0 || !Read_file(tmp_dic, bytes) || !Whole_dictionary(bytes, csv.lines, left_size, right_size)) {
    error = "the dictionary compiler failed on the words";
    if (!run.said.empty()) error += ": " + run.said;
    remove_temporaries();
    return false;
  }
  fs::remove(csv_path, ec);
  if (!Write_file(tmp_sum, Hex(Fnv(bytes)) + "\n")) {
    error = "cannot write in the cache folder " + cache_dir;
    remove_temporaries();
    return false;
  }
  // Another process that compiled the same words may have put them in
  // place meanwhile, and may be about to load them: that file stays (on
  // Windows, a file being renamed cannot be opened for a moment).
  if (cached()) {
    remove_temporaries();
    return use(dic, true);
  }
  fs::rename(tmp_dic, dic, ec);
  if (ec) {
    // The place is taken by a file that cannot be replaced now (Windows
    // keeps a dictionary that a running program has loaded): the one
    // there is used when another process has just put the same words
    // there, and otherwise this run's own, under a name of its own.
    if (cached()) {
      remove_temporaries();
      return use(dic, true);
    }
    const fs::path own = dir / ("words-" + Hex(key) + "-" + tag + ".dic");
    std::error_code own_ec;
    fs::rename(tmp_dic, own, own_ec);
    remove_temporaries();
    if (own_ec) {
      error = "cannot write in the cache folder " + cache_dir + ": " + ec.message();
      return false;
    }
    return use(own, false);
  }
  // Without its checksum the dictionary is compiled again next time.
  fs::rename(tmp_sum, sum, ec);
  if (ec) fs::remove(tmp_sum, ec);
  return use(dic, false);
}

namespace {

// The compiled user dictionary of `words` for each of `kinds`, in turn,
// handed to `use`, which may refuse it (false, and why in its `error`);
// the system dictionary of a kind is `system_dir_of`'s.
bool Compile_for(const std::vector<User_word>& words, const std::vector<Dictionary_kind>& kinds,
                 const std::function<std::string(Dictionary_kind)>& system_dir_of,
                 const std::function<bool(Dictionary_kind, const std::string&, std::string&)>& use,
                 std::string& report, std::string& error) {
  const std::string cache = Program_cache_dir(error);
  if (cache.empty()) return false;
  for (const Dictionary_kind kind : kinds) {
    const std::string system_dir = system_dir_of(kind);
    if (system_dir.empty()) {
      error = "no dictionary to add the words to";
      return false;
    }
    User_dictionary dic;
    const bool compiled = Compile_user_dictionary(words, system_dir, cache, dic, error, kind);
    // The words left out are the same for every dictionary.
    if (kind == kinds.front()) report += dic.report;
    if (!compiled) return false;
    // MeCab takes a list of user dictionaries separated by commas.
    if (dic.path.find(',') != std::string::npos) {
      error = "the cache folder's path holds a comma, which MeCab cannot take: " + cache;
      return false;
    }
    if (!use(kind, dic.path, error)) return false;
  }
  return true;
}

}  // namespace

bool User_dictionaries(const std::vector<User_word>& words, const Dictionary_setting& setting,
                       std::string (&paths)[2], std::string& report, std::string& error) {
  if (words.empty()) return true;
  std::vector<Dictionary_kind> kinds{Dictionary_kind::ipadic};
  if (setting.choice != Dictionary_choice::ipadic) kinds.push_back(Dictionary_kind::unidic);
  return Compile_for(
      words, kinds, [&](Dictionary_kind kind) { return System_dictionary_dir(kind, setting); },
      [&](Dictionary_kind kind, const std::string& path, std::string&) {
        paths[kind == Dictionary_kind::ipadic ? 0 : 1] = path;
        return true;
      },
      report, error);
}

bool Use_user_words(const std::vector<User_word>& words, std::string& report, std::string& error) {
  if (words.empty()) return true;
  const Dictionary_choice choice = Dictionary_in_use();
  std::vector<Dictionary_kind> kinds;
  if (choice != Dictionary_choice::unidic) kinds.push_back(Dictionary_kind::ipadic);
  if (choice != Dictionary_choice::ipadic) kinds.push_back(Dictionary_kind::unidic);
  return Compile_for(
      words, kinds, [](Dictionary_kind kind) { return System_dictionary_dir(kind); },
      [](Dictionary_kind kind, const std::string& path, std::string& why) {
        if (Set_user_dictionary(kind, path)) return true;
        why = "the dictionary is loaded already";
        return false;
      },
      report, error);
}
