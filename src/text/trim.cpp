#include "text/trim.h"

#include "text/utf8.h"

namespace {

// The character of `blanks` that `s` starts (or ends) with; 0 when none.
std::size_t Blank_at_start(std::string_view s, std::string_view blanks) {
  for (std::size_t i = 0; i < blanks.size();) {
    const std::size_t length = utf8::Decode(blanks, i).length;
    if (s.starts_with(blanks.substr(i, length))) return length;
    i += length;
  }
  return 0;
}

std::size_t Blank_at_end(std::string_view s, std::string_view blanks) {
  for (std::size_t i = 0; i < blanks.size();) {
    const std::size_t length = utf8::Decode(blanks, i).length;
    if (s.ends_with(blanks.substr(i, length))) return length;
    i += length;
  }
  return 0;
}

}  // namespace

std::string_view Trim_left(std::string_view s, std::string_view blanks) {
  while (const std::size_t n = Blank_at_start(s, blanks)) s.remove_prefix(n);
  return s;
}

std::string_view Trim_right(std::string_view s, std::string_view blanks) {
  while (const std::size_t n = Blank_at_end(s, blanks)) s.remove_suffix(n);
  return s;
}

std::string_view Trim(std::string_view s, std::string_view blanks) {
  return Trim_right(Trim_left(s, blanks), blanks);
}

std::string Ascii_lower(std::string_view s) {
  std::string lower(s);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}
