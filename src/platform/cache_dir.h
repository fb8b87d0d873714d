#pragma once

#include <string>

// The user's own folder for files a program can make again, as UTF-8:
// $XDG_CACHE_HOME or ~/.cache on Linux, %LOCALAPPDATA% on Windows. Empty
// when the system names none.
std::string User_cache_dir();
