#pragma once
// The value of the settings' [reading] Known, or of furigana --known: the
// kanji a reader knows, as parts separated by "," (or ";", which a plain
// INI value takes for a comment, so it needs a raw value there):
//   grade:N    the kanji of elementary school grades 1 to N (N = 1..6)
//   joyo       all 2,136 Joyo kanji
//   file:PATH  every kanji of a text file (UTF-8 or Shift_JIS), PATH
//              relative to `folder` unless absolute

#include <string>
#include <string_view>
#include <vector>

struct Known_list {
  int grade = 0;                   // the highest grade known: 0 none, 1-6, 8 every Joyo kanji
  std::vector<std::string> texts;  // the files' texts, in UTF-8
  std::string report;              // lines for standard error
};

/// The parts of `value`; a part that is none of the above, a grade out of
/// range or a file that cannot be read is reported as "WHERE: why" and
/// left out; the rest applies.
Known_list Read_known_list(std::string_view value, const std::string& folder, const std::string& where);

/// The folder of a settings file, to which its paths are relative.
std::string Folder_of(const std::string& settings_path);
