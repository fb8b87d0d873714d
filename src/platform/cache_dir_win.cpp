/*
 * Makes the cache folder under the first of two environment variables that is set and not empty.
 */
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/cache_dir.h"
#include "platform/file_name.h"

std::string Program_cache_dir(std::string& error) {
  // Both are the user's own (C:\Users\NAME\AppData\Local and its Temp).
  for (const wchar_t* name : {L"LOCALAPPDATA", L"TEMP"}) {
    const wchar_t* base = _wgetenv(name);
    if (base == nullptr || base[0] == L'\0') continue;
    const std::filesystem::path dir = std::filesystem::path(std::wstring(base)) / L"furigana";
    std::error_code ec;
    // A folder that already exists is no error.
    std::filesystem::create_directories(dir, ec);
    // No second try: when LOCALAPPDATA is set but its folder cannot be made, TEMP is not used.
    if (ec) {
      error = "cannot make the cache folder " + Utf8_from_path(dir) + ": " + ec.message();
      return {};
    }
    return Utf8_from_path(dir);
  }
  error = "neither LOCALAPPDATA nor TEMP names a folder of the user's";
  return {};
}
