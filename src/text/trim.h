#pragma once
// Blanks cut from both ends of a piece of text, and ASCII letters in lower
// case. Uses text/utf8.h and the standard library only.

#include <string>
#include <string_view>

/// `s` without the characters of `blanks` (a UTF-8 string, each of its
/// characters one blank, e.g. " \t" or "\u3000") at its start and its end,
/// however many and in whatever order they come.
std::string_view Trim(std::string_view s, std::string_view blanks);
std::string_view Trim_left(std::string_view s, std::string_view blanks);
std::string_view Trim_right(std::string_view s, std::string_view blanks);

/// `s` with A-Z as a-z; every other byte as it is.
std::string Ascii_lower(std::string_view s);
