#pragma once
// The read-only file set built into the programs: it holds the kanji
// reading table, kanjiyomi.csv, and nothing else.

#include <optional>
#include <string_view>

struct Embedded_file {
  std::string_view name;
  std::string_view bytes;
};

extern const Embedded_file Csvfiles[1];

// The bytes of the member called name, if there is one.
std::optional<std::string_view> Csvfiles_open(std::string_view name);
