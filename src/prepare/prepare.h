#pragma once
// From the settings to the engine: the words files and the known-kanji
// files read, the user's words made part of the dictionary, and the
// engine's Reading made. Uses the settings and the engine; the server, the
// command and the request probe call it once each, at start.

#include <functional>
#include <string_view>

#include "settings/reading_settings.h"
#include "sub/reading.h"

/// One line for standard error, without its line feed.
using Report_line = std::function<void(std::string_view line)>;

struct Prepared_reading {
  Reading reading;                // what the engine reads: the mode and the known kanji
  // A words file that must be read (Reading_settings::words_must_be_read)
  // could not be: told, no word used; the caller ends with its status.
  bool fatal = false;
  bool words_used = true;  // false: words were given but none is in the dictionary (told)
};

/// Reads the known-kanji files and the words files of `settings` and has the
/// dictionary take the words (call it before the dictionary is first used).
/// Every problem goes to `report`, one line each, in this order: the known
/// kanji's bad parts and unreadable files ("WHERE: why; ignored"), the
/// words files' ("PATH: cannot read the words file: why", "PATH:LINE:
/// why"), the words the dictionary cannot take ("PATH:LINE: why"), and
/// last, when the words cannot be used at all, "PROGRAM: the words are not
/// used: why". A line that names a file starts with it; the one that names
/// none starts with `program`. Nothing here ends the process.
Prepared_reading Prepare_reading(const Reading_settings& settings, std::string_view program,
                                 const Report_line& report);
