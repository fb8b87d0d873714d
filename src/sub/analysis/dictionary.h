#pragma once
// Which of MeCab's dictionaries the analysis uses: IPADIC, the default and
// the only one of the standard readings, UniDic (NINJAL's, Debian's
// unidic-mecab), or both at once. Chosen once, before the first analysis.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class Dictionary_kind { ipadic, unidic };

enum class Dictionary_choice { ipadic, unidic, both };

struct Dictionary_setting {
  Dictionary_choice choice = Dictionary_choice::ipadic;
  // A dictionary folder named by its path, of the kind `choice` names
  // (never both); empty: the installed one.
  std::string folder;
};

// The dictionaries named by "ipadic", "unidic" or "both", in any case;
// nothing for anything else (a folder's path).
std::optional<Dictionary_choice> Dictionary_named(std::string_view value);

// "ipadic", "unidic" or "both" (in any case), or the path of a dictionary folder of
// either kind, told apart by its dicrc. Nothing, and why in `error`, for a
// path that is no dictionary folder.
std::optional<Dictionary_setting> Parse_dictionary(std::string_view value, std::string& error);

// The kind of the compiled dictionary in `dir`, from its dicrc: UniDic's
// lists its features by name, the kana among them; nothing when `dir`
// holds no compiled dictionary (sys.dic, unk.dic, matrix.bin, char.bin,
// dicrc).
std::optional<Dictionary_kind> Dictionary_kind_in(const std::string& dir);

// Folders searched for an installed dictionary of `kind`: beside the
// executable first (dic/ipadic, dic/unidic), then Debian's location.
std::vector<std::string> Installed_dictionary_dirs(Dictionary_kind kind);

// The Debian package that installs a dictionary of `kind`.
std::string_view Dictionary_package(Dictionary_kind kind);

std::string_view Dictionary_name(Dictionary_kind kind);
