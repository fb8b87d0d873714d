#include "text/utf8.h"

namespace utf8 {

namespace {

// True when a character starts at pos when the text is walked from its
// start. Every byte that cannot continue a sequence starts a character, so
// only a continuation byte needs a look back at the (at most three) bytes
// before it for a well-formed sequence that covers it.
bool IsBoundary(std::string_view s, std::size_t pos) {
  const auto is_cont = [&](std::size_t i) { return (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80; };
  if (pos == 0 || pos >= s.size() || !is_cont(pos)) return true;
  for (std::size_t back = 1; back <= 3 && back <= pos; ++back) {
    if (!is_cont(pos - back)) return Decode(s, pos - back).length <= back;
  }
  return true;
}

}  // namespace

std::size_t FindChars(std::string_view hay, std::string_view needle) {
  for (std::size_t at = hay.find(needle); at != std::string_view::npos;
       at = hay.find(needle, at + 1)) {
    if (IsBoundary(hay, at) && IsBoundary(hay, at + needle.size())) return at;
  }
  return std::string_view::npos;
}

}  // namespace utf8
