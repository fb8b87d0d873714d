#pragma once
// Runs a library's command-line entry point that ends its process when it
// fails (MeCab's dictionary compiler calls exit() on anything it cannot
// take), so that such an end cannot take this process with it. On POSIX
// it runs in a program of its own, a small one installed beside this code
// whose main is the entry point, started by posix_spawn: a process that
// may run threads never forks a copy of itself, whose copied locks could
// be held by threads that are not in the copy. On Windows it runs in this
// process, where our build of MeCab throws instead of ending it. What the
// entry point writes on standard output and standard error never reaches
// ours.

#include <string>
#include <string_view>
#include <vector>

struct Contained_run {
  int status = -1;   // the entry point's return value; -1 when it did not return
  std::string said;  // the last line it wrote on standard error, if any
};

// Runs `entry` with `args` (args[0] is the name it goes by). On POSIX,
// `entry` is the main of the program named `program`, which is looked for
// where the install and the build put it, from the folder of the program
// or shared library this code is in: that folder itself (the build
// folder's programs, the Python package), furigana/ in it (the C library
// in LIBDIR) and the folder of the command's private files
// (FURIGANA_PRIVATE_FROM_BIN, from BINDIR).
Contained_run Run_contained(int (*entry)(int, char**), std::string_view program, const std::vector<std::string>& args);

// What both platforms' Run_contained share: the arguments as a C main
// takes them (the strings copied, then null-ended pointers into them),
// and the last non-empty line of what the entry point wrote.
struct Contained_argv {
  explicit Contained_argv(const std::vector<std::string>& args);
  std::vector<std::string> strings;
  std::vector<char*> pointers;
  int argc() const { return static_cast<int>(strings.size()); }
  char** argv() { return pointers.data(); }
};
std::string Last_line(std::string text);
