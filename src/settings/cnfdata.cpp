#include "settings/cnfdata.h"

#include <cstdio>

#include "settings/ini.h"
#include "settings/sjis.h"

namespace {

// An empty value keeps the default, which is ASCII and needs no decoding.
void take(const Ini& ini, const char* section, const char* key, std::string& field) {
  const std::string value = Ini_get(ini, section, key);
  if (!value.empty()) field = Sjis_to_utf8(value);
}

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
      read.warning = error + " (using the default markup)\n";
      return read;
    case Ini_load::loaded:
      break;
  }
  take(ini, "kakko", "Kakko1", read.config.Kakko1);
  take(ini, "kakko", "Kakko2", read.config.Kakko2);
  take(ini, "kugiri", "Kugiri1", read.config.Kugiri1);
  take(ini, "kugiri", "Kugiri2", read.config.Kugiri2);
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
