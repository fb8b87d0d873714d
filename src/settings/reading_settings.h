#pragma once
// The settings' section [reading] as parsed, with the command's options
// over it: the reading mode, the user's words files and the known kanji,
// every path resolved. The engine gets what it reads of it (sub/reading.h)
// from Prepare_reading (prepare/prepare.h), which reads the files.

#include <string>
#include <string_view>
#include <vector>

#include "settings/known_list.h"
#include "sub/reading.h"

struct Reading_settings {
  Reading_mode mode = Reading_mode::standard;
  // The settings file's Mode key named a mode (an unknown one counts as
  // standard): the command's own default, the improved mode, applies only
  // when it did not.
  bool mode_given = false;
  std::vector<std::string> words;  // the words files, resolved, in order
  // The words files were named on the command line (furigana --words): one
  // that cannot be read stops the program before any word is used.
  bool words_must_be_read = false;
  Known_setting known;             // the kanji the reader knows
  // The dictionary: ipadic, unidic, both, or a dictionary folder's path
  // (resolved); empty: IPADIC.
  std::string dictionary;
  // The dictionary was named on the command line (furigana --dictionary)
  // or the program has no way on without it: one that cannot be used
  // stops the program.
  bool dictionary_must_be_used = false;
};

/// The path `name` (UTF-8) as the programs open it: relative to `folder`
/// unless absolute; an empty `folder` is the working directory, which the
/// command's own options are relative to. The settings file's paths take
/// Folder_of its path.
std::string Resolve_path(std::string_view name, const std::string& folder);

/// The folder of a settings file, to which its paths are relative.
std::string Folder_of(const std::string& settings_path);
