#pragma once
// UTF-8 walking: decoding, validating, appending, finding on character
// boundaries. Uses the standard library only.
//
// A byte that does not begin a well-formed sequence (RFC 3629: no overlong
// forms, no surrogates, nothing above U+10FFFF) is a character of its own,
// one byte long, so every byte of a text belongs to exactly one character
// and nothing is lost.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace utf8 {

inline constexpr std::int32_t kInvalid = -1;  // code point of a stray byte

struct Char {
  std::int32_t code;  // kInvalid for a stray byte
  std::size_t length;  // 1 to 4
};

// The character that starts at s[pos]; pos < s.size().
inline Char Decode(std::string_view s, std::size_t pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[pos + i]); };
  const unsigned char b0 = byte(0);
  if (b0 < 0x80) return {b0, 1};
  const std::size_t left = s.size() - pos;
  const auto cont = [&](std::size_t i) { return i < left && (byte(i) & 0xC0) == 0x80; };
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    if (cont(1)) return {((b0 & 0x1F) << 6) | (byte(1) & 0x3F), 2};
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    if (cont(1) && cont(2)) {
      const std::int32_t c = ((b0 & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
      if (c >= 0x800 && (c < 0xD800 || c > 0xDFFF)) return {c, 3};
    }
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    if (cont(1) && cont(2) && cont(3)) {
      const std::int32_t c = ((b0 & 0x07) << 18) | ((byte(1) & 0x3F) << 12) |
                             ((byte(2) & 0x3F) << 6) | (byte(3) & 0x3F);
      if (c >= 0x10000 && c <= 0x10FFFF) return {c, 4};
    }
  }
  return {kInvalid, 1};
}

// True when every byte of s belongs to a well-formed sequence.
inline bool Is_valid(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const Char c = Decode(s, i);
    if (c.code == kInvalid) return false;
    i += c.length;
  }
  return true;
}

inline void Append(std::string& out, std::int32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Position of the leftmost occurrence of needle in hay that starts and ends
// on character boundaries, or npos. An empty needle occurs at 0.
std::size_t FindChars(std::string_view hay, std::string_view needle);

}  // namespace utf8
