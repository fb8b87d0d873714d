#pragma once
// The kanji reading table: its rows and the lookup of one kanji's row.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

using Csvrow = std::vector<std::string>;

// Rows of the reading table in file order, header row included, with an
// index from a row's first field to the first row that has it. Made once
// and only read afterwards, so threads share it without locks.
struct Csvlist {
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::vector<Csvrow> rows;
  std::unordered_map<std::string, std::uint32_t, Hash, std::equal_to<>> first_row;
  // Tells this table's rows from every other table's made in the process
  // (Make_csvlist numbers them), for what is worked out once from them.
  std::uint64_t id = 0;
};

Csvlist Make_csvlist(std::vector<Csvrow> rows);

// The eight candidate readings of `seek`: fields 2 to 9 of the first row
// whose first field equals seek byte for byte; fields a short row lacks,
// and all eight when no row matches, are empty. The views point into
// csvfile.rows.
std::array<std::string_view, 8> Csv_read_seek(const Csvlist& csvfile, std::string_view seek);
