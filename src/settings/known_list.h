#pragma once
// The value of the settings' [reading] Known, or of furigana --known: the
// kanji a reader knows, as parts separated by "," (or ";", which a plain
// INI value takes for a comment, so it needs a raw value there):
//   grade:N    the kanji of elementary school grades 1 to N (N = 1..6)
//   joyo       all 2,136 Joyo kanji
//   file:PATH  every kanji of a text file (UTF-8 or Shift_JIS), PATH
//              relative to `folder` unless absolute
// Parsed with the settings (paths resolved there); the files are read when
// the engine is prepared (prepare/prepare.h).

#include <string>
#include <string_view>
#include <vector>

/// One part of the value, in the order written.
struct Known_part {
  enum class Kind { grade, file, bad };
  Kind kind = Kind::bad;
  int grade = 0;        // grade: 1-6, or 8 for joyo (every Joyo kanji)
  std::string path;     // file: the file, resolved
  std::string problem;  // bad: why the part is left out
};

/// The parsed value.
struct Known_setting {
  std::vector<Known_part> parts;  // empty: every word is annotated
  std::string where;              // "FILE:LINE" of the setting, or "--known", for messages
};

/// What the known-kanji files and the grades come to.
struct Known_list {
  int grade = 0;                   // the highest grade known: 0 none, 1-6, 8 every Joyo kanji
  std::vector<std::string> texts;  // the files' texts, in UTF-8
  std::string report;              // lines for standard error, each ending in LF
};

/// The parts of `value`, file paths resolved against `folder` (empty: the
/// working directory). A part that is none of the above, or a grade out of
/// range, becomes a bad part.
Known_setting Parse_known_list(std::string_view value, const std::string& folder, const std::string& where);

/// Reads the files of `setting`. A bad part, and a file that cannot be
/// read, are reported in the order of the parts as "WHERE: why" and left
/// out; the rest applies.
Known_list Read_known_list(const Known_setting& setting);
