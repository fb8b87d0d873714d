/*
 * Cuts the source of one text node into runs at its character references. Append_text_node has
 * Reference judge what starts at each '&', then pushes the plain bytes before a reference and the
 * reference itself as a run that is not verbatim. The runs' byte ranges follow one another without
 * gaps, so a place in the text leads back to the document.
 */
#include "documents/text_runs.h"

#include <cstdint>
#include <string_view>
#include <utility>

#include "text/utf8.h"

namespace {

bool Is_digit(char c, bool hex) {
  if (c >= '0' && c <= '9') return true;
  return hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'));
}

bool Is_alnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// The length of the reference at the start of `s` (which starts with
// '&') and its character(s) in UTF-8; 0 when no reference starts there.
std::size_t Reference(std::string_view s, bool xml, std::string& text) {
  std::size_t i = 1;
  if (i < s.size() && s[i] == '#') {
    ++i;
    const bool hex = i < s.size() && (s[i] == 'x' || s[i] == 'X');
    if (hex) ++i;
    const std::size_t digits = i;
    std::uint32_t code = 0;
    while (i < s.size() && Is_digit(s[i], hex)) {
      const char c = s[i];
      const std::uint32_t d = c <= '9' ? static_cast<std::uint32_t>(c - '0')
                                       : static_cast<std::uint32_t>((c | 0x20) - 'a' + 10);
      // Past 0x10FFFF the value stops growing, so a long row of digits cannot overflow 32 bits and
      // is still seen as out of range below.
      if (code <= 0x10FFFF) code = code * (hex ? 16 : 10) + d;
      ++i;
    }
    if (i == digits) return 0;
    if (i < s.size() && s[i] == ';') {
      ++i;
    } else if (xml) {
      return 0;
    }
    // Zero, surrogates and values out of range read as U+FFFD: &#xD800; gives one replacement
    // character.
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
    text.clear();
    utf8::Append(text, static_cast<std::int32_t>(code));
    return i;
  }
  while (i < s.size() && Is_alnum(s[i])) ++i;
  // A name needs its ';' in HTML too, so "AT&T" stays plain text.
  if (i == 1 || i >= s.size() || s[i] != ';') return 0;
  const std::string_view name = s.substr(1, i - 1);
  static constexpr std::pair<std::string_view, std::string_view> kNamed[] = {
      {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", "\u00A0"}};
  // Any other name stands as written.
  std::string_view replacement = s.substr(0, i + 1);
  for (const auto& [known, character] : kNamed) {
    if (name == known) replacement = character;
  }
  text.clear();
  text.append(replacement);
  return i + 1;
}

}  // namespace

void Append_text_node(std::string_view source, std::size_t offset, std::size_t node, bool xml, Text_block& block) {
  std::size_t plain = 0;  // where the plain text not yet added starts
  const auto add_plain = [&](std::size_t end) {
    if (end > plain) block.push_back({std::string(source.substr(plain, end - plain)), offset + plain, offset + end, node});
  };
  std::string text;
  for (std::size_t i = source.find('&'); i != std::string_view::npos; i = source.find('&', i)) {
    const std::size_t length = Reference(source.substr(i), xml, text);
    if (length == 0) {
      // `plain` stays put, so this '&' goes out with the text around it.
      ++i;
      continue;
    }
    add_plain(i);
    block.push_back({text, offset + i, offset + i + length, node, false});
    i += length;
    plain = i;
  }
  add_plain(source.size());
}
