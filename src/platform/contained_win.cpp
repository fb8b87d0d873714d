#include <exception>

#include "platform/contained.h"
#include "platform/quiet_stdio.h"

Contained_run Run_contained(int (*entry)(int, char**), const std::vector<std::string>& args) {
  Contained_run run;
  std::vector<std::string> copies = args;
  std::vector<char*> argv;
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  // What MeCab would end the process on arrives here as an exception (see
  // scripts/build-mecab-windows); its message went to the silenced stream.
  const Quiet_stdio quiet;
  try {
    run.status = entry(static_cast<int>(argv.size() - 1), argv.data());
  } catch (const std::exception& e) {
    run.said = e.what();
  } catch (...) {
    run.said = "stopped on an error";
  }
  return run;
}
