#pragma once
// The settings step: the first thing the server does. It reads the command
// line and then either writes a default config.ini and ends the process, or
// reads config.ini into the markup for the annotation engine.

#include <string>
#include <vector>

#include "settings/reading_settings.h"
#include "sub/config.h"

/// What the settings step decided.
struct Settings_result {
  bool ends_process = false;  // the process ends now, with exit_status
  int exit_status = 0;
  std::string out;            // for standard output
  std::string err;            // for standard error
  Config cnfdata;             // the markup, when the process goes on
  Reading_settings reading;   // section [reading], when it goes on
};

/// The settings step without its way out: parses `args` (args[0] is the
/// program path). With -n and any value but "default" it writes the
/// default settings file to `ini_path` and asks to end with 0 after "new
/// ini" on standard output, or with 1 and the reason on standard error when
/// the file cannot be written; help and bad options ask to end as
/// Parse_flags says. Otherwise it reads `ini_path` as Load_cnfdata does,
/// its warning (if any) going to `err`.
Settings_result Run_settings(const std::vector<std::string>& args,
                             const std::string& ini_path = "config.ini");

/// The process entry calls this first, before anything of the window
/// system: Run_settings for config.ini in the working directory, its
/// output written, and the process ended where it says so. Returns the
/// markup when the server goes on, and the reading settings in `reading`
/// when it is given.
Config Settings_step(int argc, char** argv, Reading_settings* reading = nullptr);
