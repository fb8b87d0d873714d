// The Shift_JIS decoder on any bytes: the output is well-formed UTF-8, and
// every input byte is accounted for. An independent walker derives from the
// byte classes alone what each output character must be (the byte itself,
// a half-width katakana, U+FFFD, or some character of a two-byte pair), and
// the output must be exactly that sequence.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check.h"
#include "text/sjis.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Strict UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF),
// written here afresh rather than borrowed from the engine's walker.
bool Decode_utf8(std::string_view s, std::vector<char32_t>& out) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b0 = static_cast<std::uint8_t>(s[i]);
    std::size_t length = 0;
    char32_t c = 0;
    char32_t least = 0;
    if (b0 < 0x80) {
      length = 1;
      c = b0;
    } else if ((b0 & 0xE0) == 0xC0) {
      length = 2;
      c = b0 & 0x1Fu;
      least = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
      length = 3;
      c = b0 & 0x0Fu;
      least = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
      length = 4;
      c = b0 & 0x07u;
      least = 0x10000;
    } else {
      return false;
    }
    if (s.size() - i < length) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto b = static_cast<std::uint8_t>(s[i + k]);
      if ((b & 0xC0) != 0x80) return false;
      c = (c << 6) | (b & 0x3Fu);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    out.push_back(c);
    i += length;
  }
  return true;
}

// What one output character must be.
struct Expected {
  enum Kind { exact, pair } kind;
  char32_t code;      // for `exact`
  std::uint8_t lead;  // for `pair`
};

// The byte classes of Shift_JIS as the decoder's contract states them.
std::vector<Expected> Expected_characters(std::string_view bytes) {
  std::vector<Expected> out;
  for (std::size_t i = 0; i < bytes.size();) {
    const auto b = static_cast<std::uint8_t>(bytes[i]);
    const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    if (!lead) {
      char32_t code = kReplacement;                      // 0xA0, 0xFD-0xFF
      if (b <= 0x80) code = b;                           // ASCII and 0x80 stand for themselves
      if (b >= 0xA1 && b <= 0xDF) code = 0xFF61 + (b - 0xA1u);  // half-width katakana
      out.push_back({Expected::exact, code, 0});
      i += 1;
      continue;
    }
    if (i + 1 == bytes.size()) {  // a lead byte at the end
      out.push_back({Expected::exact, kReplacement, 0});
      i += 1;
      continue;
    }
    const auto trail = static_cast<std::uint8_t>(bytes[i + 1]);
    if (trail < 0x40 || trail == 0x7F) {  // no trail byte: the lead alone, the next read afresh
      out.push_back({Expected::exact, kReplacement, 0});
      i += 1;
    } else if (trail >= 0xFD) {  // both consumed
      out.push_back({Expected::exact, kReplacement, 0});
      i += 2;
    } else if (b >= 0xF0 && b <= 0xF9) {  // the user-defined area
      out.push_back({Expected::exact, kReplacement, 0});
      i += 2;
    } else {
      out.push_back({Expected::pair, 0, b});
      i += 2;
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = Fuzz_bytes(data, size);
  const std::string utf8 = Sjis_to_utf8(bytes);

  std::vector<char32_t> got;
  FUZZ_CHECK(Decode_utf8(utf8, got));
  const std::vector<Expected> want = Expected_characters(bytes);
  FUZZ_CHECK(got.size() == want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    if (want[i].kind == Expected::exact) {
      FUZZ_CHECK(got[i] == want[i].code);
    } else {
      // A pair is one character of the BMP outside ASCII: a JIS X 0208
      // one, or U+FFFD when the pair maps to nothing.
      FUZZ_CHECK(got[i] >= 0x80 && got[i] <= 0xFFFF);
    }
  }

  // The encoder knows ASCII only, which it leaves as it is; so does the
  // decoder.
  bool ascii = true;
  for (const char c : bytes) ascii = ascii && static_cast<std::uint8_t>(c) < 0x80;
  const std::optional<std::string> encoded = Ascii_to_sjis(bytes);
  FUZZ_CHECK(encoded.has_value() == ascii);
  if (ascii) {
    FUZZ_CHECK(*encoded == bytes);
    FUZZ_CHECK(utf8 == bytes);
  }
  return 0;
}
