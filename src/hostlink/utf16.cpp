#include "hostlink/utf16.h"

#include "sub/kana/utf8.h"

namespace {

// UTF-16 units of the characters of `utf8`, or, with `out`, the units
// written from out onwards; returns the end of what was written.
WCHAR* Convert(std::string_view utf8, std::size_t& units, WCHAR* out) {
  for (std::size_t i = 0; i < utf8.size();) {
    const utf8::Char c = utf8::Decode(utf8, i);
    const std::int32_t code = c.code == utf8::kInvalid ? 0xFFFD : c.code;
    if (code >= 0x10000) {
      if (out != nullptr) {
        *out++ = static_cast<WCHAR>(0xD800 + ((code - 0x10000) >> 10));
        *out++ = static_cast<WCHAR>(0xDC00 + ((code - 0x10000) & 0x3FF));
      }
      units += 2;
    } else {
      if (out != nullptr) *out++ = static_cast<WCHAR>(code);
      units += 1;
    }
    i += c.length;
  }
  return out;
}

// Bytes at the end of `s` that begin a character the next piece may
// complete: a lead byte with fewer continuation bytes after it than it
// needs. Any character that starts earlier is decided by bytes of `s`.
std::size_t Open_tail(std::string_view s) {
  for (std::size_t back = 1; back <= 3 && back <= s.size(); ++back) {
    const auto b = static_cast<unsigned char>(s[s.size() - back]);
    if ((b & 0xC0) == 0x80) continue;
    const std::size_t needs = b >= 0xF0 && b <= 0xF4 ? 4 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xC2 && b <= 0xDF ? 2 : 1;
    return needs > back ? back : 0;
  }
  return 0;
}

// One pass over the pieces: counting (out null) or writing.
struct Pass {
  WCHAR* out = nullptr;
  std::size_t units = 0;
  bool has_nul = false;
  std::string carry;  // an open tail, waiting for the next piece

  void Feed(std::string_view piece) {
    if (has_nul) return;
    if (piece.find('\0') != std::string_view::npos) {
      has_nul = true;
      return;
    }
    std::string joined;
    if (!carry.empty()) {
      joined = std::move(carry);
      joined.append(piece);
      piece = joined;
    }
    const std::size_t tail = Open_tail(piece);
    out = Convert(piece.substr(0, piece.size() - tail), units, out);
    carry.assign(piece.substr(piece.size() - tail));
  }
  void Finish() {
    out = Convert(carry, units, out);
    carry.clear();
  }
};

}  // namespace

bool To_utf16(std::string_view text, Wide& out) {
  out.clear();
  if (text.find('\0') != std::string_view::npos) return false;
  std::size_t units = 0;
  Convert(text, units, nullptr);
  out.resize(units);
  units = 0;
  Convert(text, units, out.data());
  return true;  // std::basic_string keeps a terminating zero behind its data
}

std::optional<Wide> Build_utf16(const Utf8_pieces& pieces) {
  Pass count;
  pieces([&](std::string_view piece) { count.Feed(piece); });
  count.Finish();
  if (count.has_nul) return std::nullopt;
  Wide text(count.units, WCHAR{0});
  Pass fill;
  fill.out = text.data();
  pieces([&](std::string_view piece) { fill.Feed(piece); });
  fill.Finish();
  return text;
}
