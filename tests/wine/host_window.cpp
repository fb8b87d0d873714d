#include "host_window.h"

#include <chrono>

#include "utf.h"

namespace {

const wchar_t kHostClass[] = L"hspwnd0";
const wchar_t kHostTitle[] = L"Kanamiru";

WNDPROC g_edit_proc = nullptr;  // the Edit class's own procedure
std::vector<Settext> g_log;
bool g_during_request = false;
DWORD g_host_thread = 0;

// Sits in front of each Edit control's procedure to see every WM_SETTEXT
// as it arrives, before the control makes anything of it: a null text and
// an empty one look alike afterwards.
LRESULT CALLBACK Edit_spy(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_SETTEXT) {
    const auto* text = reinterpret_cast<const wchar_t*>(lparam);
    g_log.push_back(Settext{GetDlgCtrlID(hwnd), text == nullptr, text ? wcslen(text) : 0, g_during_request,
                            GetCurrentThreadId() == g_host_thread});
  }
  return CallWindowProcW(g_edit_proc, hwnd, msg, wparam, lparam);
}

}  // namespace

Host_window Make_host_window(int edit_count, const std::string& initial) {
  g_host_thread = GetCurrentThreadId();
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = instance;
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = kHostClass;
  RegisterClassExW(&wc);

  Host_window host;
  host.main = CreateWindowExW(0, kHostClass, kHostTitle, WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr, nullptr,
                              instance, nullptr);
  if (host.main == nullptr) return host;
  // Multi-line controls, as the host shows whole documents; a single-line
  // Edit control may treat line breaks differently.
  const DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL;
  const std::wstring text = Wide(initial);
  for (int i = 0; i < edit_count; ++i) {
    const HWND edit = CreateWindowExW(0, L"Edit", text.c_str(), style, 0, 200 * i, 620, 190, host.main,
                                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(i + 1)), instance, nullptr);
    const auto previous =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Edit_spy)));
    if (g_edit_proc == nullptr) g_edit_proc = previous;
    host.edits.push_back(edit);
  }
  ShowWindow(host.main, SW_SHOWNOACTIVATE);
  return host;
}

std::string Control_text(HWND control) {
  const auto length = SendMessageW(control, WM_GETTEXTLENGTH, 0, 0);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const auto copied = SendMessageW(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(copied));
  return Narrow(text);
}

void Set_control_text(HWND control, const std::string& utf8) {
  const std::wstring text = Wide(utf8);
  SendMessageW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

std::vector<Settext>& Settext_log() { return g_log; }

void Set_during_request(bool during) { g_during_request = during; }

bool Pump_until(const std::function<bool()>& done, HANDLE wake, DWORD timeout_ms) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  while (!done()) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    // A short slice, so that done() is looked at again even when nothing
    // signals.
    const DWORD slice = left < 50 ? static_cast<DWORD>(left) : 50;
    MsgWaitForMultipleObjects(wake ? 1 : 0, wake ? &wake : nullptr, FALSE, slice, QS_ALLINPUT);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  return true;
}
