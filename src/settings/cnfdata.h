#pragma once
// The markup that config.ini gives the annotation engine.

#include <string>

#include "sub/config.h"

/// What reading a settings file gave.
struct Cnfdata_read {
  Config config;        // always complete: defaults where the file gives nothing
  std::string warning;  // one line for standard error, empty when none is due
};

/// Reads Kakko1 and Kakko2 from the section `kakko` and Kugiri1 and Kugiri2
/// from `kugiri` of the settings file at `path`, each decoded from
/// Shift_JIS; a missing section or key, or an empty value, keeps its
/// default from Ruby_config(). A file that cannot be read or does not parse
/// leaves all four at their defaults and says why in `warning`; a missing
/// file is no news and says nothing.
Cnfdata_read Read_cnfdata(const std::string& path);

/// Read_cnfdata, writing the warning (if any) to standard error.
Config Load_cnfdata(const std::string& path);
