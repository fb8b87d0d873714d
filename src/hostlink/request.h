#pragma once
// The server's side of the window protocol: requests arrive as
// WM_COPYDATA with Shift_JIS text; the HTML preview goes to the host's
// second Edit control first, then the text annotated with the settings'
// markup to the first. WM_CLOSE ends the server.

#include <string>

#include "platform/win32.h"

LRESULT CALLBACK wndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Handles one request; cds may come from another process and is only
// valid during the call.
void ipcdata(const COPYDATASTRUCT* cds);

// Writes str into the window shwnd with WM_SETTEXT. A text that cannot be
// converted (it holds a NUL) is sent as a null pointer; a zero handle is
// passed on as it is.
void send_text(HWND shwnd, const std::string& str);

// FindWindowExW with UTF-8 names; an empty name, or one that holds a NUL,
// matches any.
HWND FindWindowExUtf8(HWND parent, HWND child, const std::string& className, const std::string& windowName);
