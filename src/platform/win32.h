/*
 * Gives the host link one set of window names on both systems: the real header on Windows,
 * matching types, constants and declarations elsewhere. A window's WNDPROC gets its messages
 * either straight from SendMessageW, or from PostMessageW by way of the owning thread's
 * GetMessageW and DispatchMessageW loop.
 */
#pragma once
// The window system as the host link sees it. On Windows this is user32
// itself; elsewhere the same names are served by a small simulation of
// the parts that the server and its host rely on (winsim_posix.cpp), so
// that the host link runs and is tested unchanged on Linux.

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else

#include <cstdint>

// Left undefined, so an HWND is an opaque handle of its own type, which a void* handle does not
// convert to.
struct HWND__;
using HWND = HWND__*;
using HINSTANCE = void*;
using HICON = void*;
using HCURSOR = void*;
using HBRUSH = void*;
using HMENU = void*;
using LPVOID = void*;
using PVOID = void*;
using UINT = unsigned int;
using DWORD = std::uint32_t;
using BOOL = int;
using ATOM = unsigned short;
using LONG = std::int32_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using LONG_PTR = std::intptr_t;
using ULONG_PTR = std::uintptr_t;
using WCHAR = char16_t;
using LPCWSTR = const WCHAR*;
using LPWSTR = WCHAR*;
using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

#define CALLBACK
#define WINAPI

// A marker and not a window: as a parent it makes a window message-only, and in FindWindowExW it
// limits the search to such windows.
inline const HWND HWND_MESSAGE = reinterpret_cast<HWND>(static_cast<std::intptr_t>(-3));

constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_GETTEXTLENGTH = 0x000E;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
// lParam carries a pointer to a COPYDATASTRUCT.
constexpr UINT WM_COPYDATA = 0x004A;
constexpr UINT WM_USER = 0x0400;

constexpr int GWLP_WNDPROC = -4;

constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_OVERLAPPEDWINDOW = 0x00CF0000;

struct POINT {
  LONG x;
  LONG y;
};

struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
};

// cbSize must be sizeof(WNDCLASSEXW), or RegisterClassExW returns 0.
struct WNDCLASSEXW {
  UINT cbSize;
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCWSTR lpszMenuName;
  LPCWSTR lpszClassName;
  HICON hIconSm;
};

// lpData points at cbData bytes that the sender owns; they must last until the receiver is done,
// which a blocking SendMessageW ensures.
struct COPYDATASTRUCT {
  ULONG_PTR dwData;
  DWORD cbData;
  PVOID lpData;
};

ATOM RegisterClassExW(const WNDCLASSEXW* wc);
HWND CreateWindowExW(DWORD ex_style, LPCWSTR class_name, LPCWSTR window_name, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
// Works only on the thread that owns the window; WM_DESTROY reaches its procedure first.
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
HWND FindWindowW(LPCWSTR class_name, LPCWSTR window_name);
HWND FindWindowExW(HWND parent, HWND child_after, LPCWSTR class_name, LPCWSTR window_name);
// Returns 0 for WM_QUIT but -1 for a bad window, so a loop should test for more than 0.
BOOL GetMessageW(MSG* msg, HWND hwnd, UINT filter_min, UINT filter_max);
LRESULT DispatchMessageW(const MSG* msg);
LRESULT DefWindowProcW(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
LRESULT SendMessageW(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
// Returns without waiting for the procedure, so memory that the parameters point to must outlive
// the call.
BOOL PostMessageW(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
void PostQuitMessage(int exit_code);
// Returns the old procedure, which a replacement can pass to CallWindowProcW for messages it does
// not handle.
LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value);  // GWLP_WNDPROC only
LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);

#endif
