// Lookup of one kanji's row in the reading table.

#include "sub/gcsv/gcsv.h"

#include <atomic>

Csvlist Make_csvlist(std::vector<Csvrow> rows) {
  static std::atomic<std::uint64_t> made{0};
  Csvlist list;
  list.id = ++made;
  list.rows = std::move(rows);
  list.first_row.reserve(list.rows.size());
  for (std::size_t i = 0; i < list.rows.size(); ++i) {
    if (list.rows[i].empty()) continue;
    // emplace keeps the earlier row when a kanji appears twice.
    list.first_row.emplace(list.rows[i][0], static_cast<std::uint32_t>(i));
  }
  return list;
}

std::array<std::string_view, 8> Csv_read_seek(const Csvlist& csvfile, std::string_view seek) {
  std::array<std::string_view, 8> kyomi{};
  const auto it = csvfile.first_row.find(seek);
  if (it == csvfile.first_row.end()) return kyomi;
  const Csvrow& row = csvfile.rows[it->second];
  for (std::size_t i = 1; i < row.size() && i <= kyomi.size(); ++i) kyomi[i - 1] = row[i];
  return kyomi;
}
