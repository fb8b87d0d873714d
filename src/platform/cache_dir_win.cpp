#include <cstdlib>
#include <filesystem>
#include <string>

#include <windows.h>

#include "platform/cache_dir.h"

namespace {

std::string Utf8(const std::wstring& path) {
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, path.data(), static_cast<int>(path.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, path.data(), static_cast<int>(path.size()), out.data(), bytes, nullptr, nullptr);
  return out;
}

}  // namespace

std::string Program_cache_dir(std::string& error) {
  // Both are the user's own (C:\Users\NAME\AppData\Local and its Temp).
  for (const wchar_t* name : {L"LOCALAPPDATA", L"TEMP"}) {
    const wchar_t* base = _wgetenv(name);
    if (base == nullptr || base[0] == L'\0') continue;
    const std::filesystem::path dir = std::filesystem::path(std::wstring(base)) / L"furigana";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
      error = "cannot make the cache folder " + Utf8(dir.wstring()) + ": " + ec.message();
      return {};
    }
    return Utf8(dir.wstring());
  }
  error = "neither LOCALAPPDATA nor TEMP names a folder of the user's";
  return {};
}
