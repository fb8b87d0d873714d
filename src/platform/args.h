#pragma once
// The command line as UTF-8, whatever the system's code page. On Windows
// main's argv comes in the ANSI code page, where a Japanese file name turns
// into "?" (or into Shift_JIS bytes on a Japanese system): the arguments
// are taken afresh from the process's UTF-16 command line and converted
// once. Elsewhere they are main's argv as it is.

#include <string>
#include <vector>

struct Utf8_args {
  Utf8_args(int argc, char** argv);
  Utf8_args(const Utf8_args&) = delete;
  Utf8_args& operator=(const Utf8_args&) = delete;

  std::vector<std::string> args;
  std::vector<char*> pointers;  // into args, then a null pointer, as main's argv
  int argc = 0;
  char** argv = nullptr;  // pointers.data()
};
