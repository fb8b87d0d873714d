#include "hostlink/request.h"

#include <cstdlib>
#include <cstring>

#include "hostlink/globals.h"
#include "hostlink/preview.h"
#include "hostlink/utf16.h"
#include "settings/sjis.h"
#include "sub/kana/kana.h"

namespace {

// A UTF-16 copy of name for a window search, or null for "any".
const WCHAR* SearchName(const std::string& name, std::basic_string<WCHAR>& storage) {
  if (name.empty() || !To_utf16(name, storage)) return nullptr;
  return storage.c_str();
}

}  // namespace

HWND FindWindowEx(HWND parent, HWND child, const std::string& className, const std::string& windowName) {
  std::basic_string<WCHAR> class_storage, name_storage;
  return FindWindowExW(parent, child, SearchName(className, class_storage), SearchName(windowName, name_storage));
}

void send_text(HWND shwnd, const std::string& str) {
  std::basic_string<WCHAR> text;
  const WCHAR* pointer = To_utf16(str, text) ? text.c_str() : nullptr;
  SendMessageW(shwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(pointer));
}

void ipcdata(const COPYDATASTRUCT* cds) {
  if (cds == nullptr) return;  // no request record: nothing to answer
  // The payload is taken whole, however long; a null pointer with a
  // non-zero count leaves the buffer's zero bytes.
  std::string buffer(cds->cbData, '\0');
  if (cds->cbData != 0 && cds->lpData != nullptr) std::memcpy(buffer.data(), cds->lpData, cds->cbData);
  const std::string text = Sjis_to_utf8(buffer);

  const HWND s1hwnd = FindWindowEx(hwnd2.load(), nullptr, "Edit", "");
  const HWND s2hwnd = FindWindowEx(hwnd2.load(), s1hwnd, "Edit", "");

  // The second control first: the host shows the preview while the first
  // control's text is still being made.
  send_text(s2hwnd, html_preview(text, Csvdata));
  send_text(s1hwnd, Gokana(Cnfdata, text, Csvdata));
}

LRESULT CALLBACK wndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_COPYDATA) ipcdata(reinterpret_cast<const COPYDATASTRUCT*>(lParam));
  if (msg == WM_CLOSE) std::_Exit(0);
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}
