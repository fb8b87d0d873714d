/*
 * Answers by asking the system about descriptors 1 and 2.
 */
#include "platform/console.h"

#include <csignal>

#include <sys/stat.h>
#include <unistd.h>

bool Stderr_is_terminal() { return isatty(2) == 1; }

bool Stdout_is_console() { return false; }

bool Stdout_is_terminal() { return isatty(1) == 1; }

bool Stdout_is_file() {
  struct stat st {};
  // A failed fstat, as on a closed descriptor, counts as no file.
  return fstat(1, &st) == 0 && S_ISREG(st.st_mode);
}

bool Write_console(std::string_view) { return false; }

void Ignore_broken_pipe() { std::signal(SIGPIPE, SIG_IGN); }
