// Loading kanjiyomi.csv from the built-in file set.

#include "sub/gcsv/open_csv.h"

#include <algorithm>

#include "sub/gcsv/csvfiles.h"

namespace {

// One line of input: its bytes without the line end, and whether it had one.
struct Line {
  std::string_view text;
  bool ended;
};

// Cuts the next line off `rest`; CR LF counts as LF. A CR at the very end
// of the input, with no LF after it, is dropped like a line end.
Line NextLine(std::string_view& rest) {
  const std::size_t lf = rest.find('\n');
  Line line{rest.substr(0, lf), lf != std::string_view::npos};
  rest.remove_prefix(line.ended ? lf + 1 : rest.size());
  if (!line.text.empty() && line.text.back() == '\r') line.text.remove_suffix(1);
  return line;
}

std::string QuoteError(int start_line, int line, std::size_t column, const char* what) {
  std::string where = "parse error on line " + std::to_string(line) + ", column " + std::to_string(column);
  if (start_line != line) where = "record on line " + std::to_string(start_line) + "; " + where;
  return where + ": " + what;
}

constexpr const char* kBareQuote = "bare \" in non-quoted-field";
constexpr const char* kQuote = "extraneous or missing \" in quoted-field";

}  // namespace

std::optional<std::string_view> Csvfiles_open(std::string_view name) {
  for (const Embedded_file& file : Csvfiles) {
    if (file.name == name) return file.bytes;
  }
  return std::nullopt;
}

bool Parse_csv(std::string_view bytes, std::vector<Csvrow>& rows, std::string& error) {
  rows.clear();
  rows.reserve(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
  std::size_t fields_per_record = 0;
  int line_number = 0;
  std::string_view rest = bytes;
  while (!rest.empty()) {
    Line line = NextLine(rest);
    ++line_number;
    if (line.text.empty()) continue;  // an empty line holds no record
    const int start_line = line_number;
    Csvrow record;
    // Every record has the first's fields: room for them at once, as the
    // table's thousands of rows would otherwise grow theirs four times.
    if (fields_per_record != 0) record.reserve(fields_per_record);
    std::size_t pos = 0;  // in line.text
    for (;;) {
      std::string field;
      if (pos < line.text.size() && line.text[pos] == '"') {
        // Quoted field: "" stands for ", and line ends belong to the field.
        ++pos;
        for (;;) {
          const std::size_t quote = line.text.find('"', pos);
          if (quote == std::string_view::npos) {
            if (rest.empty()) {  // the input ends inside the quotes
              error = QuoteError(start_line, line_number, line.text.size() + 1, kQuote);
              return false;
            }
            field.append(line.text.substr(pos));
            field += '\n';
            line = NextLine(rest);
            ++line_number;
            pos = 0;
            continue;
          }
          field.append(line.text.substr(pos, quote - pos));
          pos = quote + 1;
          if (pos < line.text.size() && line.text[pos] == '"') {
            field += '"';
            ++pos;
          } else if (pos == line.text.size() || line.text[pos] == ',') {
            break;
          } else {
            error = QuoteError(start_line, line_number, pos + 1, kQuote);
            return false;
          }
        }
      } else {
        const std::size_t comma = line.text.find(',', pos);
        const std::string_view text = line.text.substr(pos, comma == std::string_view::npos ? comma : comma - pos);
        const std::size_t quote = text.find('"');
        if (quote != std::string_view::npos) {
          error = QuoteError(start_line, line_number, pos + quote + 1, kBareQuote);
          return false;
        }
        field.assign(text);
        pos += text.size();
      }
      record.push_back(std::move(field));
      if (pos >= line.text.size()) break;
      ++pos;  // past the comma
      if (pos == line.text.size()) {
        record.emplace_back();  // a comma at the end opens one last, empty field
        break;
      }
    }
    if (rows.empty()) fields_per_record = record.size();
    if (record.size() != fields_per_record) {
      error = "record on line " + std::to_string(start_line) + ": wrong number of fields";
      return false;
    }
    rows.push_back(std::move(record));
  }
  return true;
}

Csv_table Open_csv_bytes(std::string_view bytes) {
  Csv_table table;
  if (!Parse_csv(bytes, table.rows, table.error)) table.rows.clear();
  return table;
}

Csv_table Open_csv() {
  const std::optional<std::string_view> file = Csvfiles_open("kanjiyomi.csv");
  if (!file) return {{}, "open kanjiyomi.csv: file does not exist"};
  return Open_csv_bytes(*file);
}
