// The command line on any argument vector: the input split at its NUL
// bytes gives the arguments, the first of them the program path. The
// parser's answer must match a small model written from the rules in
// settings/flags.h, and its diagnostics must end in the usage text.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "check.h"
#include "settings/flags.h"

namespace {

std::vector<std::string> Split_at_nul(std::string_view bytes) {
  std::vector<std::string> args;
  if (bytes.empty()) return args;  // no program path either
  std::size_t from = 0;
  for (;;) {
    const std::size_t nul = bytes.find('\0', from);
    args.emplace_back(bytes.substr(from, nul == std::string_view::npos ? nul : nul - from));
    if (nul == std::string_view::npos) return args;
    from = nul + 1;
  }
}

struct Model {
  std::string n = "default";
  int status = -1;     // -1: the process goes on
  std::string error;   // the error line, without its LF
};

Model Expected_flags(const std::vector<std::string>& args) {
  Model m;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg.empty() || arg[0] != '-' || arg == "-" || arg == "--") break;
    const std::string name_and_value = arg.substr(arg[1] == '-' ? 2 : 1);
    if (name_and_value[0] == '-' || name_and_value[0] == '=') {
      m.status = 2;
      m.error = "bad flag syntax: " + arg;
      return m;
    }
    const std::size_t equals = name_and_value.find('=');
    const std::string name = name_and_value.substr(0, equals);
    if (name == "h" || name == "help") {
      m.status = 0;
      return m;
    }
    if (name != "n") {
      m.status = 2;
      m.error = "flag provided but not defined: -" + name;
      return m;
    }
    if (equals != std::string::npos) {
      m.n = name_and_value.substr(equals + 1);
    } else if (i + 1 < args.size()) {
      m.n = args[++i];
    } else {
      m.status = 2;
      m.error = "flag needs an argument: -n";
      return m;
    }
  }
  return m;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> args = Split_at_nul(Fuzz_bytes(data, size));
  const Flags flags = Parse_flags(args);
  const Model want = Expected_flags(args);
  const std::string usage = Usage_text(args.empty() ? std::string() : args[0]);

  FUZZ_CHECK(usage.starts_with("Usage of "));
  FUZZ_CHECK(flags.ends_process == (want.status != -1));
  if (!flags.ends_process) {
    FUZZ_CHECK(flags.exit_status == 0);
    FUZZ_CHECK(flags.diagnostics.empty());
    FUZZ_CHECK(flags.n == want.n);
    return 0;
  }
  FUZZ_CHECK(flags.exit_status == want.status);
  FUZZ_CHECK(flags.diagnostics == (want.error.empty() ? usage : want.error + "\n" + usage));
  return 0;
}
