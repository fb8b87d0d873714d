#pragma once
// Runs a library's command-line entry point that ends its process when it
// fails (MeCab's dictionary compiler calls exit() on anything it cannot
// take), so that such an end cannot take this process with it: in a child
// process on POSIX; on Windows in this process, where our build of MeCab
// throws instead of ending it. What the entry point writes on standard
// output and standard error never reaches ours.

#include <string>
#include <vector>

struct Contained_run {
  int status = -1;   // the entry point's return value; -1 when it did not return
  std::string said;  // the last line it wrote on standard error, if any
};

Contained_run Run_contained(int (*entry)(int, char**), const std::vector<std::string>& args);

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
