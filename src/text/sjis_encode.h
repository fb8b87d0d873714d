#pragma once
// UTF-8 text written as Shift_JIS, for readers that take nothing else.
// Uses the standard library and the other files of text/ only.

#include <cstddef>
#include <string>
#include <string_view>

/// What an encoder met so far: the characters Shift_JIS cannot hold, and
/// the line of the first (from 1). Lines are counted across calls, so that
/// a text written in blocks is told as one.
struct Sjis_encoder {
  bool html = false;          // write such characters as &#NNNN; instead of ?
  std::size_t unmapped = 0;   // how many there were
  std::size_t first_line = 0;  // the line of the first, 0 when none
  std::size_t line = 1;       // the line the next block starts on
};

/// Appends `text` (UTF-8) to `out` in Shift_JIS as the WHATWG Encoding
/// Standard's encoder writes it (Windows code page 932: ASCII as it is,
/// U+00A5 as 0x5C, U+203E as 0x7E, U+2212 as U+FF0D, half-width katakana
/// in one byte, the rest in two). A character it cannot write, and a byte
/// that belongs to no UTF-8 character, becomes '?' (or, in HTML, a numeric
/// character reference; a stray byte stays '?'), counted in `encoder`.
void Utf8_to_sjis(std::string_view text, Sjis_encoder& encoder, std::string& out);
