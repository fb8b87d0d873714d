/*
 * Splits EUC-JP bytes into sequences and turns each into UTF-8. Sequence_at alone sets the
 * lengths, so the decoder and the prefix counter step through the bytes in the same way. The
 * decoder ignores `complete` and replaces a cut-off lead byte, while the counter stops there.
 */
#include "text/eucjp.h"

#include <cstdint>

#include "text/jis0208.h"
#include "text/utf8.h"

namespace {

constexpr std::int32_t kReplacement = 0xFFFD;

bool Is_gr(std::uint8_t b) { return b >= 0xA1 && b <= 0xFE; }

// The length of the sequence that starts at bytes[i] as the decoder takes
// it when all its bytes are there, and whether they are.
struct Sequence {
  std::size_t length;
  bool complete;
};

// Needs i below bytes.size(), as bytes[i] is read unchecked. The length is at least 1, so both
// loops advance.
Sequence Sequence_at(std::string_view bytes, std::size_t i) {
  const auto at = [&](std::size_t k) { return static_cast<std::uint8_t>(bytes[k]); };
  const std::size_t left = bytes.size() - i;
  const std::uint8_t b = at(i);
  if (b == 0x8F) {
    if (left < 2) return {1, false};
    if (!Is_gr(at(i + 1))) return {1, true};
    if (left < 3) return {1, false};
    // A bad third byte drops the length to 1, so the second byte is read again as a possible lead.
    return {Is_gr(at(i + 2)) ? std::size_t{3} : std::size_t{1}, true};
  }
  if (b == 0x8E || Is_gr(b)) {
    if (left < 2) return {1, false};
    const std::uint8_t next = at(i + 1);
    const bool pairs = b == 0x8E ? next >= 0xA1 && next <= 0xDF : Is_gr(next);
    return {pairs ? std::size_t{2} : std::size_t{1}, true};
  }
  return {1, true};
}

}  // namespace

std::string Eucjp_to_utf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 2);
  for (std::size_t i = 0; i < bytes.size();) {
    const auto b = static_cast<std::uint8_t>(bytes[i]);
    const Sequence seq = Sequence_at(bytes, i);
    if (b < 0x80) {
      out += static_cast<char>(b);
    } else if (seq.length == 2 && b == 0x8E) {
      // For example, 8E B1 becomes U+FF71.
      utf8::Append(out, 0xFF61 - 0xA1 + static_cast<std::uint8_t>(bytes[i + 1]));
    } else if (seq.length == 2) {
      // B0 A1 gives 15 * 94 + 0 = 1410; the range is 0 to 8835.
      const std::size_t pointer =
          static_cast<std::size_t>(b - 0xA1) * 94 + static_cast<std::uint8_t>(bytes[i + 1]) - 0xA1;
      const char32_t code = Jis0208_code(pointer);
      utf8::Append(out, code != 0 ? static_cast<std::int32_t>(code) : kReplacement);
    } else {
      // JIS X 0212, or a byte that starts nothing complete.
      utf8::Append(out, kReplacement);
    }
    i += seq.length;
  }
  return out;
}

std::size_t Eucjp_complete_prefix(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const Sequence seq = Sequence_at(bytes, i);
    if (!seq.complete) return i;
    i += seq.length;
  }
  return i;
}
