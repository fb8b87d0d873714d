#include "settings/settings.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/binary_stderr.h"
#include "platform/new_file.h"
#include "platform/stdio.h"
#include "settings/cnfdata.h"
#include "settings/default_ini.h"
#include "settings/flags.h"
#include "text/sjis.h"

namespace {

void write_all(std::FILE* stream, const std::string& text) {
  if (text.empty()) return;
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fflush(stream);
}

Settings_result write_default_ini(const std::string& ini_path) {
  Settings_result result;
  result.ends_process = true;
  // The default text is ASCII, so its Shift_JIS bytes are the same.
  const std::optional<std::string> bytes = Ascii_to_sjis(Default_ini());
  const int error = bytes ? Write_new_file(ini_path, *bytes) : EILSEQ;
  if (error != 0) {
    // The host reads "new ini" as success: say nothing on standard output.
    result.exit_status = 1;
    result.err = "cannot write the default settings to " + ini_path + ": " +
                 std::strerror(error) + "\n";
    return result;
  }
  result.exit_status = 0;
  result.out = "new ini\n";
  return result;
}

}  // namespace

Settings_result Run_settings(const std::vector<std::string>& args, const std::string& ini_path) {
  const Flags flags = Parse_flags(args);
  if (flags.ends_process) {
    Settings_result result;
    result.ends_process = true;
    result.exit_status = flags.exit_status;
    result.err = flags.diagnostics;
    return result;
  }
  // Byte for byte: the empty value is not "default" either.
  if (flags.n != "default") return write_default_ini(ini_path);

  Cnfdata_read read = Read_cnfdata(ini_path);
  Settings_result result;
  result.cnfdata = std::move(read.config);
  result.reading = std::move(read.reading);
  result.err = std::move(read.warning);
  return result;
}

Config Settings_step(int argc, char** argv, Reading_settings* reading) {
  const std::vector<std::string> args(argv, argv + (argc > 0 ? argc : 0));
  Settings_result result = Run_settings(args);
  if (!result.ends_process) {
    write_all(stderr, result.err);
    if (reading != nullptr) *reading = std::move(result.reading);
    return std::move(result.cnfdata);
  }
  // The host reads "new ini" byte for byte, and the usage text is ours to
  // keep exact; the streams change mode only on the way out.
  Set_binary_stdio();
  Set_binary_stderr();
  write_all(stdout, result.out);
  write_all(stderr, result.err);
  // Nothing runs yet that would need tearing down; the streams are flushed.
  std::_Exit(result.exit_status);
}
