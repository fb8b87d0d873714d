#include "hostlink/utf16.h"

#include "sub/kana/utf8.h"

bool To_utf16(std::string_view text, std::basic_string<WCHAR>& out) {
  out.clear();
  if (text.find('\0') != std::string_view::npos) return false;
  out.reserve(text.size() + 1);
  for (std::size_t i = 0; i < text.size();) {
    const utf8::Char c = utf8::Decode(text, i);
    const std::int32_t code = c.code == utf8::kInvalid ? 0xFFFD : c.code;
    if (code >= 0x10000) {
      out.push_back(static_cast<WCHAR>(0xD800 + ((code - 0x10000) >> 10)));
      out.push_back(static_cast<WCHAR>(0xDC00 + ((code - 0x10000) & 0x3FF)));
    } else {
      out.push_back(static_cast<WCHAR>(code));
    }
    i += c.length;
  }
  // std::basic_string keeps a terminating zero behind its data.
  return true;
}
