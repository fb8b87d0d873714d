#pragma once
// What config.ini says: the markup for the annotation engine and the
// section [reading].

#include <cstddef>
#include <string>
#include <string_view>

#include "settings/reading_settings.h"
#include "sub/config.h"

/// The longest markup value taken, in bytes of UTF-8: HTML markup with a
/// class or a style fits; a longer value keeps its default, with a warning.
inline constexpr std::size_t kMarkupLimit = 128;

/// What reading a settings file gave.
struct Cnfdata_read {
  Config config;        // always complete: defaults where the file gives nothing
  Reading_settings reading;  // section `reading`: the mode (standard by default),
                             // the words files and the known kanji, paths resolved
  std::string warning;  // one line for standard error, empty when none is due
};

/// Reads Kakko1 and Kakko2 from the section `kakko` and Kugiri1 and Kugiri2
/// from `kugiri` of the settings file at `path`, each decoded from
/// Shift_JIS; a missing section or key, or an empty value, keeps its
/// default from Ruby_config(), and so does one longer than kMarkupLimit
/// (with a line in `warning`). A file that cannot be read or does not parse
/// leaves all four at their defaults and says why in `warning`; a missing
/// file is no news and says nothing.
Cnfdata_read Read_cnfdata(const std::string& path);

/// Read_cnfdata over the bytes of a settings file that is already read:
/// the same values and, when the bytes do not parse, the same warning, with
/// `path` naming the file in it. The fuzz target reads settings this way,
/// without a file per input. `utf8`: the values are UTF-8 already (the
/// command takes a settings file saved as UTF-8 so), not Shift_JIS.
Cnfdata_read Parse_cnfdata(std::string_view bytes, const std::string& path, bool utf8 = false);

/// Read_cnfdata, writing the warning (if any) to standard error.
Config Load_cnfdata(const std::string& path);

/// The reading mode named `name` (ASCII letters in any case): true and the
/// mode for "standard" or "improved", false for anything else.
bool Parse_reading_mode(std::string_view name, Reading_mode& mode);
