#pragma once
// The command's output formats: markup chosen by name instead of by a
// settings file (furigana/notation.h finds the readings a text already
// holds in them).

#include <optional>
#include <string>
#include <string_view>

#include "sub/config.h"

enum class Format { ruby, rp, aozora, brackets, parens };

// The format of that name, or nothing.
std::optional<Format> Parse_format(std::string_view name);

// "ruby, rp, aozora, brackets, parens"
std::string_view Format_names();

Config Format_markup(Format format);
