#include "settings/flags.h"

#include <cstddef>
#include <string_view>

namespace {

// Ends the parse: `error` (when any) and the usage text go to standard error.
Flags stop(Flags flags, const std::string& program, int exit_status, const std::string& error) {
  flags.ends_process = true;
  flags.exit_status = exit_status;
  flags.diagnostics = error.empty() ? Usage_text(program) : error + "\n" + Usage_text(program);
  return flags;
}

}  // namespace

std::string Usage_text(const std::string& program) {
  return "Usage of " + program + ":\n" + "  -n string\n" + "    \tnew ini (default \"default\")\n";
}

Flags Parse_flags(const std::vector<std::string>& args) {
  Flags flags;
  const std::string program = args.empty() ? std::string() : args[0];
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg.size() < 2 || arg[0] != '-') break;  // "", "-" and every non-option
    std::size_t dashes = 1;
    if (arg[1] == '-') {
      if (arg.size() == 2) break;  // "--" ends the options and is dropped
      dashes = 2;
    }
    std::string_view name = std::string_view(arg).substr(dashes);
    if (name.front() == '-' || name.front() == '=') {
      return stop(flags, program, 2, "bad flag syntax: " + arg);
    }
    // "=" as the name's first character was refused above, so "-n=" always
    // has a name before its (possibly empty) value.
    std::string_view value;
    const std::size_t equals = name.find('=');
    const bool has_value = equals != std::string_view::npos;
    if (has_value) {
      value = name.substr(equals + 1);
      name = name.substr(0, equals);
    }
    if (name != "n") {
      if (name == "h" || name == "help") return stop(flags, program, 0, "");
      return stop(flags, program, 2, "flag provided but not defined: -" + std::string(name));
    }
    if (has_value) {
      flags.n = value;
    } else if (i + 1 < args.size()) {
      flags.n = args[++i];
    } else {
      return stop(flags, program, 2, "flag needs an argument: -n");
    }
  }
  return flags;
}
