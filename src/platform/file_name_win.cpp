/*
 * Takes UTF-8 names to the UTF-16 that Windows' file calls want, and back, through the shared
 * conversions.
 */
#include <stdio.h>

#include "platform/file_name.h"

// wchar_t is UTF-16 on Windows, so the conversions' units are its own.

std::filesystem::path Path_from_utf8(std::string_view name) {
  const std::u16string wide = Utf16_file_name(name);
  return std::filesystem::path(std::wstring(wide.begin(), wide.end()));
}

std::string Utf8_from_path(const std::filesystem::path& path) {
  const std::wstring& wide = path.native();
  return Utf8_file_name(std::u16string(wide.begin(), wide.end()));
}

std::FILE* Open_file(const std::string& name, const char* mode) {
  // _wfopen wants the mode as wide text too; "rb" passes through the same conversion unchanged.
  const std::u16string wide_mode = Utf16_file_name(mode);
  return _wfopen(Path_from_utf8(name).c_str(), std::wstring(wide_mode.begin(), wide_mode.end()).c_str());
}
