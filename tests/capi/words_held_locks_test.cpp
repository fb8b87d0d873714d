// The C library compiles the user's words while another thread of the
// caller holds the locks of standard output and standard error, as a
// thread does while it writes there. Starting the compiler must take none
// of this process's locks: a process that forked a copy of itself would
// first flush those streams (or the copy would write their buffers again)
// and wait for that thread, and the copy would find every lock as the
// other threads left it, with none of them there to let it go. Run with
// the words file of the tests as its one argument; a watchdog ends the
// run when furigana_open does not come back.

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "furigana.h"

namespace {

// The whole takes 0.03 s, 0.2 s under AddressSanitizer on a busy
// machine: the watchdog gives it ten times that, in whole seconds.
constexpr unsigned kWatchdogSeconds = 3;

void Hung(int) {
  static const char message[] = "furigana_open did not come back while other threads held the stdio locks\n";
  (void)!write(2, message, sizeof message - 1);
  _exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: words_held_locks_test WORDS_FILE\n");
    return 2;
  }
  // A cache of its own, so that the words are compiled now.
  std::string pattern = (std::filesystem::temp_directory_path() / "furigana-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return 2;
  const std::filesystem::path cache = pattern;
  setenv("XDG_CACHE_HOME", cache.c_str(), 1);
  signal(SIGALRM, Hung);
  alarm(kWatchdogSeconds);

  std::mutex m;
  std::condition_variable changed;
  bool holding = false, let_go = false;
  std::thread holder([&] {
    flockfile(stdout);
    flockfile(stderr);
    std::unique_lock lock(m);
    holding = true;
    changed.notify_all();
    changed.wait(lock, [&] { return let_go; });
    funlockfile(stderr);
    funlockfile(stdout);
  });
  {
    std::unique_lock lock(m);
    changed.wait(lock, [&] { return holding; });
  }

  const char* words[] = {argv[1]};
  furigana_options options;
  furigana_options_init(&options);
  options.format = "parens";
  options.words = words;
  options.words_count = 1;
  furigana_annotator* annotator = nullptr;
  const int opened = furigana_open(&options, &annotator);
  const std::string error = opened == FURIGANA_OK ? "" : furigana_last_error();
  std::string got;
  if (annotator != nullptr) {
    const std::string text = "鬼滅の刃";
    char* out = nullptr;
    std::size_t len = 0;
    if (furigana_annotate(annotator, text.data(), text.size(), &out, &len) == FURIGANA_OK) got.assign(out, len);
    furigana_free(out);
    furigana_close(annotator);
  }
  {
    const std::lock_guard lock(m);
    let_go = true;
  }
  changed.notify_all();
  holder.join();
  alarm(0);

  // The words were compiled, not taken from a cache.
  bool compiled = false;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(cache / "furigana", ignored)) {
    compiled = compiled || entry.path().extension() == ".dic";
  }
  std::filesystem::remove_all(cache, ignored);
  int failures = 0;
  if (opened != FURIGANA_OK) {
    std::fprintf(stderr, "furigana_open: %d: %s\n", opened, error.c_str());
    ++failures;
  }
  if (got != "鬼(き)滅(めつ)の刃(やいば)") {
    std::fprintf(stderr, "annotated: %s\n", got.c_str());
    ++failures;
  }
  if (!compiled) {
    std::fprintf(stderr, "no dictionary compiled into %s/furigana\n", cache.c_str());
    ++failures;
  }
  return failures == 0 ? 0 : 1;
}
