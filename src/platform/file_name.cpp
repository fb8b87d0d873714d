// The UTF-8 / UTF-16 conversions of file names, the same on every platform,
// and reading a whole file through Open_file.

#include "platform/file_name.h"

#include <cstring>
#include <memory>
#include <system_error>

#include "text/utf8.h"

namespace {

// A file that could not be read: why, as errno says it. A folder is told
// as one on every system (Windows refuses to open it with EACCES; Linux
// opens it and fails the read with EISDIR).
Whole_file Not_read(const std::string& name, int error) {
  std::error_code ec;
  if (error != ENOENT && std::filesystem::is_directory(Path_from_utf8(name), ec)) error = EISDIR;
  Whole_file file;
  file.error = error;
  file.why = error != 0 ? std::strerror(error) : "read error";
  return file;
}

}  // namespace

Whole_file Read_whole_file(const std::string& name) {
  errno = 0;
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(Open_file(name, "rb"), &std::fclose);
  if (!f) return Not_read(name, errno);
  Whole_file file;
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(Path_from_utf8(name), ec);
  if (!ec && size < std::uintmax_t{1} << 30) file.bytes.reserve(static_cast<std::size_t>(size));
  char buffer[65536];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, f.get())) > 0) file.bytes.append(buffer, n);
  if (std::ferror(f.get())) return Not_read(name, errno);
  file.read = true;
  return file;
}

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
