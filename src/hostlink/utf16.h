#pragma once

#include <string>
#include <string_view>

#include "platform/win32.h"

// UTF-8 to the UTF-16 that Win32 takes, with a terminating zero. A byte
// that is no UTF-8 becomes U+FFFD. A text that holds a NUL character
// cannot be passed as a zero-terminated string: the result is then false.
bool To_utf16(std::string_view text, std::basic_string<WCHAR>& out);
