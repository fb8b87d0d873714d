/*
 * Encodes in one pass: runs of ASCII are copied whole, and each other character is decoded, mapped
 * to its bytes and appended. An empty mapping means failure, so stray bytes and characters without
 * a mapping share one fallback. The caller's encoder carries its counts from call to call, so
 * blocks must come in text order and be cut between characters.
 */
#include "text/sjis_encode.h"

#include <optional>

#include "text/jis0208.h"
#include "text/utf8.h"

namespace {

// The Shift_JIS bytes of a code point above ASCII, empty when none.
std::string Encode(std::int32_t code) {
  if (code == 0x80) return std::string(1, '\x80');  // the decoder's own, back as it came
  if (code == 0xA5) return "\x5C";
  if (code == 0x203E) return "\x7E";
  if (code >= 0xFF61 && code <= 0xFF9F) return std::string(1, static_cast<char>(code - 0xFF61 + 0xA1));
  if (code == 0x2212) code = 0xFF0D;
  const std::optional<std::size_t> pointer = Jis0208_sjis_pointer(static_cast<char32_t>(code));
  if (!pointer) return {};
  // Each lead byte covers two rows of 94 cells. Pointer 283 gives lead 1 and trail 95, written
  // 0x82 0xA0; the second offsets jump over 0xA0-0xDF for leads and 0x7F for trails.
  const std::size_t lead = *pointer / 188, trail = *pointer % 188;
  std::string bytes;
  bytes += static_cast<char>(lead + (lead < 0x1F ? 0x81 : 0xC1));
  bytes += static_cast<char>(trail + (trail < 0x3F ? 0x40 : 0x41));
  return bytes;
}

}  // namespace

void Utf8_to_sjis(std::string_view text, Sjis_encoder& encoder, std::string& out) {
  out.reserve(out.size() + text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      // The common case, a run of ASCII at once.
      std::size_t end = i + 1;
      while (end < text.size() && static_cast<unsigned char>(text[end]) < 0x80) ++end;
      const std::string_view run = text.substr(i, end - i);
      for (const char c : run) encoder.line += c == '\n';
      out.append(run);
      i = end;
      continue;
    }
    const utf8::Char c = utf8::Decode(text, i);
    i += c.length;
    const std::string bytes = c.code == utf8::kInvalid ? std::string() : Encode(c.code);
    if (!bytes.empty()) {
      out.append(bytes);
      continue;
    }
    // The old count is tested, so only the first failure records its line.
    if (encoder.unmapped++ == 0) encoder.first_line = encoder.line;
    if (encoder.html && c.code != utf8::kInvalid) {
      out.append("&#").append(std::to_string(c.code)).append(";");
    } else {
      out += '?';
    }
  }
}
