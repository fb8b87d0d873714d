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

// All rows of the built-in kanjiyomi.csv, header included. On a fault it
// writes "YYYY/MM/DD HH:MM:SS <error>" to standard error and ends the
// process with status 1: the table is part of the program, so this only
// happens with a broken build.
std::vector<Csvrow> Open_csv();

// Writes "YYYY/MM/DD HH:MM:SS <error>" (local time) to standard error and
// ends the process with status 1: the way out of a start-up that lacks a
// part of the program.
[[noreturn]] void Exit_with_log(const std::string& error);

// Open_csv over the given bytes instead of the built-in file.
std::vector<Csvrow> Open_csv_bytes(std::string_view bytes);
