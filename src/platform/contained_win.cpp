#include <exception>
#include <iostream>
#include <sstream>

#include "platform/contained.h"
#include "platform/quiet_stdio.h"

namespace {

// What the entry point writes on std::cerr while it runs, held here: MeCab
// tells there why it stops, just before it throws.
struct Captured_cerr {
  std::ostringstream text;
  std::streambuf* saved = std::cerr.rdbuf(text.rdbuf());
  ~Captured_cerr() { std::cerr.rdbuf(saved); }
  Captured_cerr() = default;
  Captured_cerr(const Captured_cerr&) = delete;
  Captured_cerr& operator=(const Captured_cerr&) = delete;
};

}  // namespace

Contained_run Run_contained(int (*entry)(int, char**), std::string_view, const std::vector<std::string>& args) {
  Contained_run run;
  Contained_argv argv(args);
  // What MeCab would end the process on arrives here as an exception (see
  // scripts/build-mecab-windows), its message on std::cerr before it; what
  // else the entry point writes goes to the silenced streams.
  const Quiet_stdio quiet;
  Captured_cerr said;
  std::string stopped;
  try {
    run.status = entry(argv.argc(), argv.argv());
  } catch (const std::exception& e) {
    stopped = e.what();
  } catch (...) {
    stopped = "stopped on an error";
  }
  run.said = Last_line(said.text.str());
  if (run.said.empty()) run.said = stopped;
  return run;
}
