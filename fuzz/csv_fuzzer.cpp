// The CSV loader of the reading table on any bytes: it never crashes;
// when it succeeds every record has as many fields as the first, writing
// the records out again (every field quoted) reads back the same, and the
// row lookup finds for a kanji the fields of the first row that has it.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "check.h"
#include "sub/gcsv/gcsv.h"
#include "sub/gcsv/open_csv.h"

namespace {

std::string Write_csv(const std::vector<Csvrow>& rows) {
  std::string out;
  for (const Csvrow& row : rows) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (i > 0) out += ',';
      out += '"';
      for (const char c : row[i]) out += c == '"' ? std::string("\"\"") : std::string(1, c);
      out += '"';
    }
    out += '\n';
  }
  return out;
}

// A CR LF inside a quoted field reads back as LF: the loader takes CR LF
// for a line end wherever it meets one. Such rows cannot be written back.
bool Writable(const std::vector<Csvrow>& rows) {
  for (const Csvrow& row : rows) {
    for (const std::string& field : row) {
      if (field.find("\r\n") != std::string::npos) return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<Csvrow> rows;
  std::string error;
  if (!Parse_csv(Fuzz_bytes(data, size), rows, error)) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  FUZZ_CHECK(error.empty());
  for (const Csvrow& row : rows) {
    FUZZ_CHECK(!row.empty());
    FUZZ_CHECK(row.size() == rows.front().size());
  }

  if (Writable(rows)) {
    std::vector<Csvrow> again;
    FUZZ_CHECK(Parse_csv(Write_csv(rows), again, error));
    FUZZ_CHECK(again == rows);
  }

  // The lookup over these rows as the engine would make them its table:
  // each row's first field finds the readings of the first row with it.
  const Csvlist table = Make_csvlist(rows);
  std::size_t looked_up = 0;
  for (std::size_t r = 0; r < rows.size() && looked_up < 16; ++r, ++looked_up) {
    const std::array<std::string_view, 8> got = Csv_read_seek(table, rows[r][0]);
    std::size_t first = 0;
    while (rows[first][0] != rows[r][0]) ++first;
    for (std::size_t k = 0; k < 8; ++k) {
      const std::string_view want = k + 1 < rows[first].size() ? std::string_view(rows[first][k + 1]) : "";
      FUZZ_CHECK(got[k] == want);
    }
  }
  return 0;
}
