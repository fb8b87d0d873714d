#include "settings/cnfdata.h"

#include <cstdio>

#include "settings/ini.h"
#include "settings/sjis.h"

namespace {

// An empty value keeps the default, which is ASCII and needs no decoding.
// So does a value longer than kMarkupLimit: markup goes around every
// reading, so its length multiplies the size of every result.
void take(const Ini& ini, const char* section, const char* key, std::string& field, std::string& warning,
          const std::string& path) {
  const std::string value = Ini_get(ini, section, key);
  if (value.empty()) return;
  std::string decoded = Sjis_to_utf8(value);
  if (decoded.size() > kMarkupLimit) {
    warning += path + ": " + key + " is longer than " + std::to_string(kMarkupLimit) +
               " bytes (using its default)\n";
    return;
  }
  field = std::move(decoded);
}

// The four values of a file that parsed, in the order the server takes them.
void take_all(const Ini& ini, const std::string& path, Cnfdata_read& read) {
  take(ini, "kakko", "Kakko1", read.config.Kakko1, read.warning, path);
  take(ini, "kakko", "Kakko2", read.config.Kakko2, read.warning, path);
  take(ini, "kugiri", "Kugiri1", read.config.Kugiri1, read.warning, path);
  take(ini, "kugiri", "Kugiri2", read.config.Kugiri2, read.warning, path);
}

constexpr const char* kFallback = " (using the default markup)\n";

}  // namespace

Cnfdata_read Read_cnfdata(const std::string& path) {
  Cnfdata_read read{Ruby_config(), {}};
  Ini ini;
  std::string error;
  switch (Load_ini(path, ini, error)) {
    case Ini_load::missing:
      return read;
    case Ini_load::unreadable:
    case Ini_load::unparsable:
      read.warning = error + kFallback;
      return read;
    case Ini_load::loaded:
      break;
  }
  take_all(ini, path, read);
  return read;
}

Cnfdata_read Parse_cnfdata(std::string_view bytes, const std::string& path) {
  Cnfdata_read read{Ruby_config(), {}};
  Ini ini;
  std::string error;
  if (!Parse_ini(bytes, ini, error)) {
    // As Load_ini words it for a file that does not parse.
    read.warning = path + ": " + error + kFallback;
    return read;
  }
  take_all(ini, path, read);
  return read;
}

Config Load_cnfdata(const std::string& path) {
  Cnfdata_read read = Read_cnfdata(path);
  if (!read.warning.empty()) {
    std::fwrite(read.warning.data(), 1, read.warning.size(), stderr);
    std::fflush(stderr);
  }
  return std::move(read.config);
}
