/*
 * Trims by shrinking a view one blank at a time until that end matches none. The result points
 * into the caller's text, which must outlive it; only the lowercasing makes a new string.
 */
#include "text/trim.h"

#include "text/utf8.h"

namespace {

// The length of the character of `blanks` that `s` starts with (or, with
// `at_end`, ends with); 0 when none.
std::size_t Blank_at(std::string_view s, std::string_view blanks, bool at_end) {
  for (std::size_t i = 0; i < blanks.size();) {
    // Blanks are compared as whole characters, so U+3000 must match with all three bytes.
    const std::string_view blank = blanks.substr(i, utf8::Decode(blanks, i).length);
    if (at_end ? s.ends_with(blank) : s.starts_with(blank)) return blank.size();
    i += blank.size();
  }
  return 0;
}

}  // namespace

std::string_view Trim_left(std::string_view s, std::string_view blanks) {
  while (const std::size_t n = Blank_at(s, blanks, false)) s.remove_prefix(n);
  return s;
}

std::string_view Trim_right(std::string_view s, std::string_view blanks) {
  while (const std::size_t n = Blank_at(s, blanks, true)) s.remove_suffix(n);
  return s;
}

std::string_view Trim(std::string_view s, std::string_view blanks) {
  return Trim_right(Trim_left(s, blanks), blanks);
}

std::string Ascii_lower(std::string_view s) {
  std::string lower(s);
  for (char& c : lower) {
    // Bytes of multi-byte characters fall outside this range whether char is signed or not.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}
