#pragma once
// Texts for Win32: UTF-16 with a terminating zero.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/win32.h"

using Wide = std::basic_string<WCHAR>;

// UTF-8 to UTF-16. A byte that is no UTF-8 becomes U+FFFD. A text that
// holds a NUL character cannot be passed as a zero-terminated string: the
// result is then false.
bool To_utf16(std::string_view text, Wide& out);

// Calls `sink` once for each UTF-8 piece of a text, in order.
using Utf8_pieces = std::function<void(const std::function<void(std::string_view)>& sink)>;

// The UTF-16 form of a long text that is made in pieces and never held
// whole in UTF-8: `pieces` runs twice, first to count the UTF-16 units,
// then to fill one allocation of exactly that size. Pieces may cut a
// character; the result is the conversion of the joined text. Nothing when
// the text holds a NUL character.
std::optional<Wide> Build_utf16(const Utf8_pieces& pieces);
