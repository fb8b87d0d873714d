#pragma once
// Loading the kanji reading table.

#include <string>
#include <string_view>
#include <vector>

#include "sub/gcsv/gcsv.h"

// Reads CSV as RFC 4180 with strict quotes: comma-separated, nothing
// trimmed, no comments, LF or CR LF line ends, empty lines skipped, the
// last record without a line end allowed, and every record with as many
// fields as the first. False and an error text at the first fault.
bool Parse_csv(std::string_view bytes, std::vector<Csvrow>& rows, std::string& error);

// The rows of a reading table, or why it could not be read.
struct Csv_table {
  std::vector<Csvrow> rows;
  std::string error;  // empty when the rows are good; otherwise no rows
};

// All rows of the built-in kanjiyomi.csv, header included. The table is
// part of the program, so an error only comes from a broken build; the
// program that meets one reports it and ends.
Csv_table Open_csv();

// Open_csv over the given bytes instead of the built-in file.
Csv_table Open_csv_bytes(std::string_view bytes);
