// The settings file on any bytes: the INI reader, the values asked for with
// their references replaced, and the markup taken from them.
//  - A text that does not parse leaves nothing behind and says which line.
//  - No value asked for outgrows its own size or kIniValueLimit, however
//    its references chain; raw and continued values come back as they are.
//  - Parse_cnfdata gives what the four values imply: the default where a
//    value is missing or empty, else its Shift_JIS decoding; and, for some
//    inputs, the same as Read_cnfdata over the bytes written to a file.

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "check.h"
#include "settings/cnfdata.h"
#include "settings/ini.h"
#include "text/sjis.h"

namespace {

// Values asked for beyond the four: each may take up to 99 rounds of
// replacing over a value of up to kIniValueLimit bytes, so a few suffice.
constexpr std::size_t kOtherValues = 4;

bool Same(const Config& a, const Config& b) {
  return a.Kakko1 == b.Kakko1 && a.Kakko2 == b.Kakko2 && a.Kugiri1 == b.Kugiri1 && a.Kugiri2 == b.Kugiri2;
}

// One scratch file for the whole run, removed at exit.
const std::string& Scratch_file() {
  static const std::string path = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "ini-fuzzer-XXXXXX").string();
    const int fd = mkstemp(pattern.data());
    FUZZ_CHECK(fd >= 0);
    close(fd);
    static const std::string removed_at_exit = pattern;
    std::atexit([] { std::remove(removed_at_exit.c_str()); });
    return pattern;
  }();
  return path;
}

void Check_through_a_file(std::string_view bytes, const Cnfdata_read& from_bytes) {
  const std::string& path = Scratch_file();
  std::FILE* file = std::fopen(path.c_str(), "wb");
  FUZZ_CHECK(file != nullptr);
  FUZZ_CHECK(std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size());
  FUZZ_CHECK(std::fclose(file) == 0);
  const Cnfdata_read from_file = Read_cnfdata(path);
  FUZZ_CHECK(Same(from_file.config, from_bytes.config));
  FUZZ_CHECK(from_file.warning == from_bytes.warning);
}

// The value that the settings step takes for one key.
// A value of the file as markup: decoded, or the default when it is empty
// or too long (which also earns a warning).
std::string Markup(const Ini& ini, const char* section, const char* key, const std::string& fallback,
                   bool& too_long) {
  const std::string value = Ini_get(ini, section, key);
  if (value.empty()) return fallback;
  std::string decoded = Sjis_to_utf8(value);
  if (decoded.size() <= kMarkupLimit) return decoded;
  too_long = true;
  return fallback;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = Fuzz_bytes(data, size);
  Ini ini;
  std::string error;
  const bool parsed = Parse_ini(bytes, ini, error);
  if (parsed) {
    FUZZ_CHECK(error.empty());
  } else {
    FUZZ_CHECK(ini.sections.empty());
    FUZZ_CHECK(error.starts_with("line "));
  }

  std::size_t asked = 0;
  for (const auto& [section, keys] : ini.sections) {
    for (const auto& [key, value] : keys) {
      if (asked++ == kOtherValues) break;
      const std::string got = Ini_get(ini, section, key);
      FUZZ_CHECK(got.size() <= std::max(value.text.size(), kIniValueLimit));
      if (value.literal) FUZZ_CHECK(got == value.text);
    }
  }

  Config want = Ruby_config();
  bool too_long = false;
  if (parsed) {
    want.Kakko1 = Markup(ini, "kakko", "Kakko1", want.Kakko1, too_long);
    want.Kakko2 = Markup(ini, "kakko", "Kakko2", want.Kakko2, too_long);
    want.Kugiri1 = Markup(ini, "kugiri", "Kugiri1", want.Kugiri1, too_long);
    want.Kugiri2 = Markup(ini, "kugiri", "Kugiri2", want.Kugiri2, too_long);
  }
  const Cnfdata_read read = Parse_cnfdata(bytes, "config.ini");
  FUZZ_CHECK(Same(read.config, want));
  FUZZ_CHECK(read.warning.empty() == (parsed && !too_long));
  if (!parsed) FUZZ_CHECK(read.warning == "config.ini: " + error + " (using the default markup)\n");

  // The file route costs two system calls and a file: only for one input
  // in 16, chosen by the input itself so that a run can be repeated.
  std::uint32_t hash = 2166136261u;
  for (const char c : bytes) hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;
  if (hash % 16 == 0) {
    const Cnfdata_read named = Parse_cnfdata(bytes, Scratch_file());
    Check_through_a_file(bytes, named);
  }
  return 0;
}
