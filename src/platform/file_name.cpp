// The UTF-8 / UTF-16 conversions of file names, the same on every platform.

#include "platform/file_name.h"

#include "text/utf8.h"

std::u16string Utf16_file_name(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const utf8::Char c = utf8::Decode(utf8, i);
    i += c.length;
    if (c.code == utf8::kInvalid) {
      out += u'?';
    } else if (c.code < 0x10000) {
      out += static_cast<char16_t>(c.code);
    } else {
      out += static_cast<char16_t>(0xD800 + ((c.code - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((c.code - 0x10000) & 0x3FF));
    }
  }
  return out;
}

std::string Utf8_file_name(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size() * 3);
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    std::int32_t c = utf16[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    utf8::Append(out, c);
  }
  return out;
}
