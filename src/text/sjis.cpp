#include "text/sjis.h"

#include "text/utf8.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "text/jis0208.h"

namespace {

#include "text/sjis_table.inc"

constexpr char32_t kReplacement = 0xFFFD;

void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    // The decoder's repertoire lies in the BMP.
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

bool is_lead(std::uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// Whether a lead byte takes `next` as the second byte of its pair.
bool pairs_with(std::uint8_t next) { return next >= 0x40 && next != 0x7F; }

// The pair's code point, or U+FFFD; `trail` is 0x40-0x7E or 0x80-0xFC.
char32_t decode_pair(std::uint8_t lead, std::uint8_t trail) {
  // The user-defined area: WHATWG maps it to private use, we do not.
  if (lead >= 0xF0 && lead <= 0xF9) return kReplacement;
  const std::size_t pointer = static_cast<std::size_t>(lead - (lead < 0xA0 ? 0x81 : 0xC1)) * 188 +
                              static_cast<std::size_t>(trail - (trail < 0x7F ? 0x40 : 0x41));
  const char32_t c = pointer < kJis0208Size ? kJis0208[pointer] : 0;
  return c != 0 ? c : kReplacement;
}

}  // namespace

char32_t Jis0208_code(std::size_t pointer) { return pointer < kJis0208Size ? kJis0208[pointer] : 0; }

std::optional<std::size_t> Jis0208_sjis_pointer(char32_t code) {
  // (code, pointer), sorted by code then pointer: the first of a code is
  // the one to write. Made once, on first use.
  static const std::vector<std::pair<char32_t, std::uint16_t>> by_code = [] {
    std::vector<std::pair<char32_t, std::uint16_t>> pairs;
    for (std::size_t pointer = 0; pointer < kJis0208Size; ++pointer) {
      if (kJis0208[pointer] == 0 || (pointer >= 8272 && pointer <= 8835)) continue;
      pairs.emplace_back(kJis0208[pointer], static_cast<std::uint16_t>(pointer));
    }
    std::sort(pairs.begin(), pairs.end());
    return pairs;
  }();
  const auto found = std::lower_bound(by_code.begin(), by_code.end(), std::make_pair(code, std::uint16_t{0}));
  if (found == by_code.end() || found->first != code) return std::nullopt;
  return found->second;
}

std::string Sjis_to_utf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 2);
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto b = static_cast<std::uint8_t>(bytes[i]);
    if (b <= 0x80) {
      append_utf8(out, b);
      ++i;
    } else if (b >= 0xA1 && b <= 0xDF) {
      append_utf8(out, 0xFF61 - 0xA1 + char32_t{b});
      ++i;
    } else if (is_lead(b)) {
      if (i + 1 == bytes.size()) {
        append_utf8(out, kReplacement);
        ++i;
        continue;
      }
      const auto trail = static_cast<std::uint8_t>(bytes[i + 1]);
      if (!pairs_with(trail)) {
        // Not a trail byte: the lead byte alone is bad, the next is read again.
        append_utf8(out, kReplacement);
        ++i;
      } else if (trail >= 0xFD) {
        append_utf8(out, kReplacement);
        i += 2;
      } else {
        // Even an unmapped pair with an ASCII trail byte is consumed whole.
        append_utf8(out, decode_pair(b, trail));
        i += 2;
      }
    } else {
      // 0xA0 and 0xFD-0xFF start nothing.
      append_utf8(out, kReplacement);
      ++i;
    }
  }
  return out;
}

std::size_t Sjis_complete_prefix(std::string_view bytes) {
  // The characters as Sjis_to_utf8 takes them, from the first byte on.
  std::size_t i = 0;
  while (i < bytes.size()) {
    if (!is_lead(static_cast<std::uint8_t>(bytes[i]))) {
      ++i;
    } else if (i + 1 == bytes.size()) {
      return i;  // the second byte may be yet to come
    } else {
      i += pairs_with(static_cast<std::uint8_t>(bytes[i + 1])) ? 2 : 1;
    }
  }
  return i;
}

std::optional<std::string> Ascii_to_sjis(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return std::nullopt;
  }
  return std::string(text);
}

std::string Utf8_or_sjis(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  return utf8::Is_valid(bytes) ? std::string(bytes) : Sjis_to_utf8(bytes);
}
