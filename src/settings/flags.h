#pragma once
// The command line of the server: one option, -n, which takes a text.

#include <string>
#include <vector>

/// What the command line asks for.
struct Flags {
  std::string n = "default";  // the value of -n
  bool ends_process = false;  // help or a bad option: print `diagnostics`, end
  int exit_status = 0;        // 0 after help, 2 after a bad option
  std::string diagnostics;    // for standard error
};

/// Parses `args` (args[0] is the program path, used in the usage text).
/// -n takes the next argument (which may begin with "-") or the text after
/// "-n="; one or two leading dashes alike; the last -n counts. Parsing stops
/// at the first argument that does not begin with "-", at "-" alone and
/// after "--". -h, -help, --h and --help ask for the usage text (status 0);
/// any other name, -n without a value, three dashes or a name beginning
/// with "=" give an error line and the usage text (status 2).
Flags Parse_flags(const std::vector<std::string>& args);

/// The usage text for the program at `program`, three lines.
std::string Usage_text(const std::string& program);
