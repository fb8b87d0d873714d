#pragma once
// The host application's window as the server sees it: a top-level window
// of class "hspwnd0" titled "Kanamiru" whose Edit controls receive the
// results. Everything here runs on the host's one thread, which owns the
// windows, sends the requests and so receives the server's WM_SETTEXT.

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

struct Host_window {
  HWND main = nullptr;
  std::vector<HWND> edits;  // in creation order; control i has the id i + 1
};

// One WM_SETTEXT that reached an Edit control, as the control got it.
struct Settext {
  int control;          // 1 for the first control made, 2 for the second
  bool null_text;       // lParam was a null pointer
  std::size_t length;   // characters of the text, when not null
  bool during_request;  // arrived while the host waited in its SendMessage
  bool on_host_thread;
};

// The main window with edit_count Edit controls, each created with the
// window text `initial` (UTF-8).
Host_window Make_host_window(int edit_count, const std::string& initial = "");

// What a control holds, as UTF-8.
std::string Control_text(HWND control);
void Set_control_text(HWND control, const std::string& utf8);

// Every WM_SETTEXT the Edit controls received from anyone, oldest first.
std::vector<Settext>& Settext_log();
void Set_during_request(bool during);

// Handles the host's messages until done() holds or timeout_ms have passed;
// wakes early when `wake` is signalled. Returns done().
bool Pump_until(const std::function<bool()>& done, HANDLE wake, DWORD timeout_ms);
