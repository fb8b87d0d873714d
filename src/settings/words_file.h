#pragma once
// The user's words files: one word a line, "surface<TAB>reading" or
// "surface,reading", the reading in hiragana or katakana; "#" first on a
// line makes a comment, blank lines are skipped. UTF-8 (a byte-order mark
// is skipped) or, when the bytes are not UTF-8, Shift_JIS.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "sub/user_word.h"

/// The longest surface, and the longest reading, taken, in characters.
inline constexpr std::size_t kMaxWordChars = 256;

/// Bad lines named one by one, at most; the rest are counted.
inline constexpr std::size_t kMaxReportedLines = 20;

struct Words_read {
  std::vector<User_word> words;  // in file order, readings in katakana
  bool readable = true;          // false: the file could not be read at all
  std::string report;            // lines for standard error, each ending in LF
};

/// The words of a file's bytes; `path` names the file in the report. A
/// line without a separator, with an empty surface or reading, a surface
/// with blanks or control characters or longer than kMaxWordChars, or a
/// reading of anything but kana and ー or longer than kMaxWordChars is skipped and reported as
/// "PATH:LINE: why".
Words_read Parse_words(std::string_view bytes, const std::string& path);

/// Parse_words over the file at `path`; a file that cannot be read is
/// reported in one line and gives no words.
Words_read Read_words(const std::string& path);

/// Every file of `paths`, in order, joined into one list in which a later
/// line for the same surface wins; `report` gathers the files' reports,
/// and `unreadable` is set when a file could not be read.
std::vector<User_word> Read_all_words(const std::vector<std::string>& paths, std::string& report,
                                      bool& unreadable);
