#include "settings/cnfdata.h"

#include <cstdio>

#include "settings/ini.h"
#include "text/sjis.h"
#include "text/trim.h"

namespace {

// A value of the file as UTF-8: Shift_JIS decoded, as the server reads
// it, or already UTF-8, as the command takes a file saved so.
std::string Decoded(std::string_view value, bool utf8) { return utf8 ? std::string(value) : Sjis_to_utf8(value); }

// An empty value keeps the default, which is ASCII and needs no decoding.
// So does a value longer than kMarkupLimit: markup goes around every
// reading, so its length multiplies the size of every result.
void take(const Ini& ini, const char* section, const char* key, std::string& field, std::string& warning,
          const std::string& path, bool utf8) {
  const std::string value = Ini_get(ini, section, key);
  if (value.empty()) return;
  std::string decoded = Decoded(value, utf8);
  if (decoded.size() > kMarkupLimit) {
    warning += path + ": " + key + " is longer than " + std::to_string(kMarkupLimit) +
               " bytes (using its default)\n";
    return;
  }
  field = std::move(decoded);
}

// The reading mode of section `reading`: a missing key or an empty value
// leaves the program's default (the server's is standard); an unknown
// value is the standard mode, said in one line.
void take_reading(const Ini& ini, const std::string& path, Cnfdata_read& read, bool utf8) {
  const std::string value = Ini_get(ini, "reading", "Mode");
  if (value.empty()) return;
  read.reading.mode_given = true;
  if (!Parse_reading_mode(value, read.reading.mode)) {
    read.warning += path + ":" + std::to_string(Ini_line(ini, "reading", "Mode")) + ": unknown reading Mode \"" +
                    Decoded(value, utf8) + "\" (using standard)\n";
  }
}

// The words files of section `reading`, key Words: paths separated by
// ";", each relative to the folder of the settings file unless absolute.
void take_words(const Ini& ini, const std::string& path, Cnfdata_read& read, bool utf8) {
  const std::string value = Decoded(Ini_get(ini, "reading", "Words"), utf8);
  const std::string folder = Folder_of(path);
  for (std::size_t begin = 0; begin <= value.size();) {
    std::size_t end = value.find(';', begin);
    if (end == std::string::npos) end = value.size();
    const std::string_view name = Trim(std::string_view(value).substr(begin, end - begin), " \t");
    begin = end + 1;
    if (name.empty()) continue;
    read.reading.words.push_back(Resolve_path(name, folder));
  }
}

// The known kanji of section `reading`, key Known, its files relative to
// the folder of the settings file; they are read when the engine is
// prepared.
void take_known(const Ini& ini, const std::string& path, Cnfdata_read& read, bool utf8) {
  const std::string value = Decoded(Ini_get(ini, "reading", "Known"), utf8);
  if (value.empty()) return;
  read.reading.known =
      Parse_known_list(value, Folder_of(path), path + ":" + std::to_string(Ini_line(ini, "reading", "Known")));
}

// The dictionary of section `reading`, key Dictionary: ipadic, unidic,
// both, or the path of a dictionary folder, relative to the folder of the
// settings file unless absolute.
void take_dictionary(const Ini& ini, const std::string& path, Cnfdata_read& read, bool utf8) {
  const std::string decoded = Decoded(Ini_get(ini, "reading", "Dictionary"), utf8);
  const std::string value(Trim(decoded, " \t"));
  if (value.empty()) return;
  // The names, in any case, as the engine takes them; anything else is a
  // folder.
  const std::string name = Ascii_lower(value);
  const bool named = name == "ipadic" || name == "unidic" || name == "both";
  read.reading.dictionary = named ? value : Resolve_path(value, Folder_of(path));
}

// The four values of a file that parsed, in the order the server takes
// them, then the reading settings.
void take_all(const Ini& ini, const std::string& path, Cnfdata_read& read, bool utf8) {
  take(ini, "kakko", "Kakko1", read.config.Kakko1, read.warning, path, utf8);
  take(ini, "kakko", "Kakko2", read.config.Kakko2, read.warning, path, utf8);
  take(ini, "kugiri", "Kugiri1", read.config.Kugiri1, read.warning, path, utf8);
  take(ini, "kugiri", "Kugiri2", read.config.Kugiri2, read.warning, path, utf8);
  take_reading(ini, path, read, utf8);
  take_words(ini, path, read, utf8);
  take_known(ini, path, read, utf8);
  take_dictionary(ini, path, read, utf8);
}

constexpr const char* kFallback = " (using the default markup)\n";

}  // namespace

Cnfdata_read Read_cnfdata(const std::string& path) {
  Cnfdata_read read{Ruby_config(), {}, {}};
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
  take_all(ini, path, read, false);
  return read;
}

Cnfdata_read Parse_cnfdata(std::string_view bytes, const std::string& path, bool utf8) {
  Cnfdata_read read{Ruby_config(), {}, {}};
  Ini ini;
  std::string error;
  if (!Parse_ini(bytes, ini, error)) {
    // As Load_ini words it for a file that does not parse.
    read.warning = path + ": " + error + kFallback;
    return read;
  }
  take_all(ini, path, read, utf8);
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

bool Parse_reading_mode(std::string_view name, Reading_mode& mode) {
  const std::string lower = Ascii_lower(name);
  if (lower == "standard") {
    mode = Reading_mode::standard;
  } else if (lower == "improved") {
    mode = Reading_mode::improved;
  } else {
    return false;
  }
  return true;
}
