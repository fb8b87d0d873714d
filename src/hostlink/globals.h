#pragma once
// The server's process-wide values. Cnfdata and Csvdata are set once on
// the main thread before the host watcher starts and before the server's
// window exists, and only read afterwards. hwnd2 is shared by the main
// thread and the watcher, so it is read and written atomically; it only
// ever holds the result of a successful host search.

#include <atomic>

#include "platform/win32.h"
#include "sub/config.h"
#include "sub/gcsv/gcsv.h"
#include "sub/reading.h"

extern Config Cnfdata;
extern Reading Readdata;         // what the engine reads of the settings' section `reading`
extern Csvlist Csvdata;
extern HWND hwnd1;               // the server's own window
extern std::atomic<HWND> hwnd2;  // the host's main window
