#pragma once
// Runs a built program with given standard input and collects what it
// writes and how it ends.

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/exe_dir.h"
#include "scratch.h"

struct Ran {
  int status = -1;  // exit status, -1 when killed
  std::string out;
  std::string err;
};

inline std::string Quote(const std::string& arg) {
  std::string q = "'";
  for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Runs `program` (a path) with `args` inside `dir`, feeding `input`.
inline Ran Run_program(const std::string& program, const std::vector<std::string>& args,
                       std::string_view input, const std::filesystem::path& dir) {
  Spit(dir / ".stdin", input);
  std::string command = "cd " + Quote(dir.string()) + " && " + Quote(program);
  for (const std::string& arg : args) command += " " + Quote(arg);
  command += " <.stdin >.stdout 2>.stderr";
  const int raw = std::system(command.c_str());
  Ran ran;
  ran.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  ran.out = Slurp(dir / ".stdout");
  ran.err = Slurp(dir / ".stderr");
  return ran;
}

// A program built beside the running test.
inline std::string Built(const std::string& name) { return Executable_dir() + "/" + name; }
