#pragma once
// The settings file as the command reads it: Shift_JIS, as the server
// reads it, unless it is plainly UTF-8 (what editors save today).

#include <string>

#include "settings/cnfdata.h"

/// Read_cnfdata, except that a file that starts with a UTF-8 byte-order
/// mark, or is valid UTF-8 with more than ASCII in it, is read as UTF-8;
/// then `note` is a line (with its LF) that says so.
Cnfdata_read Read_command_settings(const std::string& path, std::string& note);
