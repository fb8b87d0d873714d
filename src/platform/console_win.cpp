#include <windows.h>

#include <algorithm>
#include <string>

#include "platform/console.h"

namespace {

bool Is_console(DWORD which) {
  const HANDLE handle = GetStdHandle(which);
  DWORD mode = 0;
  return handle != INVALID_HANDLE_VALUE && handle != nullptr && GetConsoleMode(handle, &mode) != 0;
}

}  // namespace

bool Stderr_is_terminal() { return Is_console(STD_ERROR_HANDLE); }

bool Stdout_is_console() { return Is_console(STD_OUTPUT_HANDLE); }

bool Stdout_is_terminal() { return Stdout_is_console(); }

bool Stdout_is_file() {
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  return out != INVALID_HANDLE_VALUE && out != nullptr && GetFileType(out) == FILE_TYPE_DISK;
}

bool Write_console(std::string_view utf8) {
  // A character that the end of one write cuts is kept for the next.
  static std::string carry;
  std::string text = carry + std::string(utf8);
  carry.clear();
  std::size_t whole = text.size();
  for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
    const auto b = static_cast<unsigned char>(text[text.size() - back]);
    if ((b & 0xC0) == 0x80) continue;
    const std::size_t need = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    if (need > back) whole = text.size() - back;
    break;
  }
  carry = text.substr(whole);
  text.resize(whole);
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  // Blocks of at most 8 MiB of UTF-8 at a time, cut between characters.
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = std::min(text.size(), at + (std::size_t{8} << 20));
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    const int size = static_cast<int>(end - at);
    const int units = MultiByteToWideChar(CP_UTF8, 0, text.data() + at, size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(units), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data() + at, size, wide.data(), units);
    for (std::size_t done = 0; done < wide.size();) {
      DWORD wrote = 0;
      DWORD ask = static_cast<DWORD>(std::min<std::size_t>(wide.size() - done, 16384));
      // A surrogate pair stays in one write.
      if (ask > 1 && done + ask < wide.size() && wide[done + ask - 1] >= 0xD800 && wide[done + ask - 1] <= 0xDBFF) --ask;
      if (!WriteConsoleW(out, wide.data() + done, ask, &wrote, nullptr) || wrote == 0) return false;
      done += wrote;
    }
    at = end;
  }
  return true;
}

// Windows has no such signal: a write to a closed pipe fails by itself.
void Ignore_broken_pipe() {}
