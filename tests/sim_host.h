#pragma once
// A host application for tests over the simulated window system: the
// main window "hspwnd0"/"Kanamiru" with its Edit controls, requests sent
// as WM_COPYDATA, and the controls' texts read back.

#include <chrono>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/win32.h"
#include "text/utf8.h"

namespace sim_host {

inline std::u16string U16(std::string_view ascii) { return std::u16string(ascii.begin(), ascii.end()); }

// UTF-16 to UTF-8 for comparing what a control holds.
inline std::string Utf8(std::u16string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    std::int32_t c = s[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < s.size()) c = 0x10000 + ((c - 0xD800) << 10) + (s[++i] - 0xDC00);
    utf8::Append(out, c);
  }
  return out;
}

// Registers a window class of the given name and procedure; false when
// the name is taken already.
inline bool RegisterWindowClass(const char16_t* name, WNDPROC proc) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = proc;
  wc.lpszClassName = name;
  return RegisterClassExW(&wc) != 0;
}

// The class of the host's main window, registered once per process.
inline bool RegisterHostClass() {
  static const bool registered = RegisterWindowClass(u"hspwnd0", DefWindowProcW);
  return registered;
}

struct Host {
  HWND main = nullptr;
  std::vector<HWND> edits;
};

// The host's windows, owned by the calling thread.
inline Host MakeHost(int edit_count) {
  RegisterHostClass();
  Host host;
  const std::u16string cls = U16("hspwnd0"), title = U16("Kanamiru"), edit = U16("Edit");
  host.main = CreateWindowExW(0, cls.c_str(), title.c_str(), WS_OVERLAPPEDWINDOW, 0, 0, 380, 280, nullptr,
                              nullptr, nullptr, nullptr);
  for (int i = 0; i < edit_count; ++i) {
    host.edits.push_back(CreateWindowExW(0, edit.c_str(), u"", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, host.main,
                                         nullptr, nullptr, nullptr));
  }
  return host;
}

inline std::u16string Text16(HWND hwnd) {
  const auto length = SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0);
  std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
  const auto copied = SendMessageW(hwnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(copied));
  return text;
}

inline std::string Text(HWND hwnd) { return Utf8(Text16(hwnd)); }

inline void SetText(HWND hwnd, const std::u16string& text) {
  SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// The server's window, waited for up to a few seconds.
inline HWND WaitForServer(std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
  const std::u16string name = U16("go_main");
  for (auto waited = std::chrono::milliseconds(0); waited < limit; waited += std::chrono::milliseconds(1)) {
    if (HWND server = FindWindowW(name.c_str(), name.c_str())) return server;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return nullptr;
}

// Sends a request as the host does and returns what SendMessage returned.
inline LRESULT Request(HWND server, std::string_view sjis, HWND from = nullptr, ULONG_PTR dwData = 0,
                       DWORD count = 0xFFFFFFFF) {
  COPYDATASTRUCT cds{dwData, count == 0xFFFFFFFF ? static_cast<DWORD>(sjis.size()) : count,
                     const_cast<char*>(sjis.data())};
  return SendMessageW(server, WM_COPYDATA, reinterpret_cast<WPARAM>(from), reinterpret_cast<LPARAM>(&cds));
}

}  // namespace sim_host
