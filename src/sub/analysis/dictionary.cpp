// The dictionaries the analysis may use, where they are installed, and how
// a dictionary folder tells its kind.

#include "sub/analysis/dictionary.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/exe_dir.h"
#include "platform/file_name.h"
#include "text/trim.h"

namespace {

bool Has_file(const std::string& dir, const char* name) {
  // The directory is UTF-8, as MeCab takes it (and opens by its UTF-16
  // name on Windows, as this does).
  std::ifstream f(Path_from_utf8(dir + "/" + name), std::ios::binary);
  return static_cast<bool>(f);
}

}  // namespace

std::optional<Dictionary_kind> Dictionary_kind_in(const std::string& dir) {
  for (const char* name : {"sys.dic", "unk.dic", "matrix.bin", "char.bin", "dicrc"}) {
    if (!Has_file(dir, name)) return std::nullopt;
  }
  std::ifstream f(Path_from_utf8(dir + "/dicrc"), std::ios::binary);
  std::string dicrc;
  // A dicrc is a few kilobytes; what comes after the first 64 KiB says
  // nothing more.
  char buffer[65536];
  f.read(buffer, sizeof buffer);
  dicrc.assign(buffer, static_cast<std::size_t>(f.gcount()));
  // UniDic's dicrc names its fields ("; f[20]: kana"), and its words have
  // 17 features or more where IPADIC's have nine, as its bos-feature shows
  // (a release whose dicrc lists no fields still has that line).
  if (dicrc.find("kana") != std::string::npos && dicrc.find("lemma") != std::string::npos) {
    return Dictionary_kind::unidic;
  }
  const std::size_t bos = dicrc.find("bos-feature");
  if (bos != std::string::npos) {
    const std::size_t end = dicrc.find('\n', bos);
    const std::string_view line = std::string_view(dicrc).substr(bos, end == std::string::npos ? end : end - bos);
    if (std::count(line.begin(), line.end(), ',') >= 16) return Dictionary_kind::unidic;
  }
  return Dictionary_kind::ipadic;
}

std::optional<Dictionary_choice> Dictionary_named(std::string_view value) {
  const std::string name = Ascii_lower(value);
  if (name == "ipadic") return Dictionary_choice::ipadic;
  if (name == "unidic") return Dictionary_choice::unidic;
  if (name == "both") return Dictionary_choice::both;
  return std::nullopt;
}

std::optional<Dictionary_setting> Parse_dictionary(std::string_view value, std::string& error) {
  if (const std::optional<Dictionary_choice> named = Dictionary_named(value)) return Dictionary_setting{*named, {}};
  const std::string folder(value);
  const std::optional<Dictionary_kind> kind = Dictionary_kind_in(folder);
  if (!kind) {
    error = "not ipadic, unidic or both, nor a folder of a compiled MeCab dictionary (sys.dic, unk.dic, "
            "matrix.bin, char.bin, dicrc): " +
            folder;
    return std::nullopt;
  }
  return Dictionary_setting{*kind == Dictionary_kind::unidic ? Dictionary_choice::unidic : Dictionary_choice::ipadic,
                            folder};
}

std::vector<std::string> Installed_dictionary_dirs(Dictionary_kind kind) {
  std::vector<std::string> dirs;
  const std::string exe = Executable_dir();
  if (kind == Dictionary_kind::ipadic) {
    if (!exe.empty()) dirs.push_back(exe + "/dic/ipadic");
    dirs.push_back("/var/lib/mecab/dic/ipadic-utf8");
  } else {
    if (!exe.empty()) dirs.push_back(exe + "/dic/unidic");
    dirs.push_back("/var/lib/mecab/dic/unidic");
  }
  return dirs;
}

std::string_view Dictionary_package(Dictionary_kind kind) {
  return kind == Dictionary_kind::ipadic ? "mecab-ipadic-utf8" : "unidic-mecab";
}

std::string_view Dictionary_name(Dictionary_kind kind) { return kind == Dictionary_kind::ipadic ? "IPADIC" : "UniDic"; }
