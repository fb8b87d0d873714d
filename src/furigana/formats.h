#pragma once
// The command's output formats: markup chosen by name instead of by a
// settings file, and the spans of a text that already carry readings in
// that markup, which a second run passes through as they are.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sub/config.h"

enum class Format { ruby, rp, aozora, brackets, parens };

// The format of that name, or nothing.
std::optional<Format> Parse_format(std::string_view name);

// "ruby, rp, aozora, brackets, parens"
std::string_view Format_names();

Config Format_markup(Format format);

// [begin, end) of every span of `text` that already holds a reading in
// `format`, in order: an HTML ruby element (ruby, rp), ｜base《reading》 or
// kanji《reading》 (aozora), " base[reading]" (brackets, the blank before
// the base included), kanji(reading) (parens). Readings in brackets and
// parentheses must be kana (or "?") to count.
std::vector<std::pair<std::size_t, std::size_t>> Annotated_spans(std::string_view text, Format format);
