/*
 * Gets the executable's path in a growing buffer and returns its folder as UTF-8.
 */
#include <windows.h>

#include <string>

#include "platform/exe_dir.h"
#include "platform/file_name.h"

std::string Executable_dir() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return {};
    // A cut-off path reports the full buffer size, so the buffer doubles, 260 to 520 and on.
    if (n < path.size()) {
      path.resize(n);
      break;
    }
    path.resize(path.size() * 2);
  }
  const std::size_t sep = path.find_last_of(L"\\/");
  if (sep == std::wstring::npos) return {};
  path.resize(sep);
  return Utf8_file_name(std::u16string(path.begin(), path.end()));
}
