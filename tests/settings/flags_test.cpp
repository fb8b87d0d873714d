// The command line: which value -n takes, and when the process must end.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/flags.h"

namespace {

// Compared byte for byte, so the tab after the four blanks matters. The path in it has to match
// the first argument used in EndsForHelpAndBadOptions.
const std::string kUsage =
    "Usage of /opt/furigana-server:\n"
    "  -n string\n"
    "    \tnew ini (default \"default\")\n";

// The program path is printed as it was given, with neither its directory nor its extension
// removed.
TEST(settings_flags, UsageTextIsExact) {
  EXPECT_EQ(Usage_text("/opt/furigana-server"), kUsage);
  EXPECT_EQ(Usage_text("C:\\bin\\server.exe"),
            "Usage of C:\\bin\\server.exe:\n  -n string\n    \tnew ini (default \"default\")\n");
}

// One dash or two mean the same, and the last -n wins. The argument after a bare -n is taken as
// its value whatever it looks like, even -h or --. In -n=x=y the first = after the name splits,
// which leaves x=y.
TEST(settings_flags, TakesTheValueOfN) {
  struct Case {
    std::vector<std::string> args;  // after the program path
    std::string n;
  };
  // Options end at the first argument that is empty, a lone dash, "--" or has no dash in front.
  // For -n x foo -n y, x is taken, foo stops the reading and y is never seen.
  const Case cases[] = {
      {{}, "default"},
      {{"-n", "x"}, "x"},
      {{"-n=x"}, "x"},
      {{"--n", "x"}, "x"},
      {{"--n=x"}, "x"},
      {{"-n", ""}, ""},
      {{"-n="}, ""},
      {{"--n="}, ""},
      {{"-n", "default"}, "default"},
      {{"-n=x=y"}, "x=y"},
      {{"-n", "-x"}, "-x"},
      {{"-n", "-h"}, "-h"},
      {{"-n", "--"}, "--"},
      {{"-n", "-"}, "-"},
      {{"-n", "a", "-n", "b"}, "b"},
      {{"-n=a", "--n", "b", "-n=c"}, "c"},
      {{"-n", "x", "-n", "default"}, "default"},
      {{"-n", "\x83\x5C"}, "\x83\x5C"},
      // Where the options end.
      {{"foo", "-n", "x"}, "default"},
      {{"-n", "x", "foo", "-n", "y"}, "x"},
      {{"-", "-n", "x"}, "default"},
      {{"", "-n", "x"}, "default"},
      {{"--", "-n", "x"}, "default"},
      {{"-n", "x", "--", "-n", "y"}, "x"},
      {{"--", "-h"}, "default"},
      {{"foo", "-x"}, "default"},
      {{"foo", "-h"}, "default"},
      {{"-n", "x", "-"}, "x"},
  };
  for (const Case& c : cases) {
    // The first element stands for the program path and is not read as an option.
    std::vector<std::string> args{"prog"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Flags flags = Parse_flags(args);
    EXPECT_FALSE(flags.ends_process) << testing::PrintToString(c.args) << flags.diagnostics;
    EXPECT_EQ(flags.n, c.n) << testing::PrintToString(c.args);
    EXPECT_EQ(flags.diagnostics, "") << testing::PrintToString(c.args);
  }
}

// Reading stops at the first argument that ends the process, so order decides: -h -x is a request
// for help with status 0, and -x -h is an error with status 2. A good -n before it changes
// nothing.
TEST(settings_flags, EndsForHelpAndBadOptions) {
  struct Case {
    std::vector<std::string> args;
    int exit_status;
    std::string error;  // the line before the usage text, without its LF
  };
  // An unknown option is reported with one dash and without its value, so --x and -x=1 both give
  // -x. A syntax error repeats the argument whole. Letters are not bundled: -nx is an option named
  // nx, not n with the value x. The syntax is bad when the name after one or two dashes is empty
  // or begins with a dash or =.
  const Case cases[] = {
      {{"-h"}, 0, ""},
      {{"-help"}, 0, ""},
      {{"--h"}, 0, ""},
      {{"--help"}, 0, ""},
      {{"-h=1"}, 0, ""},
      {{"--help="}, 0, ""},
      {{"-n", "x", "-h"}, 0, ""},
      {{"-h", "-x"}, 0, ""},
      {{"-x"}, 2, "flag provided but not defined: -x"},
      {{"--x"}, 2, "flag provided but not defined: -x"},
      {{"-x=1"}, 2, "flag provided but not defined: -x"},
      {{"-H"}, 2, "flag provided but not defined: -H"},
      {{"-N", "x"}, 2, "flag provided but not defined: -N"},
      {{"-nx"}, 2, "flag provided but not defined: -nx"},
      {{"-hh"}, 2, "flag provided but not defined: -hh"},
      {{"-n", "x", "-y"}, 2, "flag provided but not defined: -y"},
      {{"-x", "-h"}, 2, "flag provided but not defined: -x"},
      {{"-n"}, 2, "flag needs an argument: -n"},
      {{"--n"}, 2, "flag needs an argument: -n"},
      {{"-n", "x", "-n"}, 2, "flag needs an argument: -n"},
      {{"---n", "x"}, 2, "bad flag syntax: ---n"},
      {{"---"}, 2, "bad flag syntax: ---"},
      {{"-=x"}, 2, "bad flag syntax: -=x"},
      {{"--=x"}, 2, "bad flag syntax: --=x"},
      {{"-="}, 2, "bad flag syntax: -="},
      {{"-n", "x", "---h"}, 2, "bad flag syntax: ---h"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args{"/opt/furigana-server"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Flags flags = Parse_flags(args);
    EXPECT_TRUE(flags.ends_process) << testing::PrintToString(c.args);
    EXPECT_EQ(flags.exit_status, c.exit_status) << testing::PrintToString(c.args);
    // Help prints the usage text alone. An error puts its one line in front of it.
    EXPECT_EQ(flags.diagnostics, c.error.empty() ? kUsage : c.error + "\n" + kUsage)
        << testing::PrintToString(c.args);
  }
}

// An empty argument list has not even a program path, and must give the default. An empty path is
// also accepted and appears as such in the usage text.
TEST(settings_flags, NoProgramPathStillParses) {
  const Flags flags = Parse_flags({});
  EXPECT_FALSE(flags.ends_process);
  EXPECT_EQ(flags.n, "default");
  EXPECT_EQ(Parse_flags({"", "-h"}).diagnostics, Usage_text(""));
}

}  // namespace
