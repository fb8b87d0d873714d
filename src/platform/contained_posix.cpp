#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "platform/contained.h"

Contained_run Run_contained(int (*entry)(int, char**), const std::vector<std::string>& args) {
  Contained_run run;
  // The arguments are made before the fork: the child only calls the entry.
  Contained_argv argv(args);

  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) {
    run.said = std::string("cannot make a pipe: ") + std::strerror(errno);
    return run;
  }
  // Nothing buffered may be written twice, by the child as well.
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid < 0) {
    run.said = std::string("cannot start a process: ") + std::strerror(errno);
    close(pipe_fds[0]);
    close(pipe_fds[1]);
    return run;
  }
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) dup2(null, 1);
    dup2(pipe_fds[1], 2);
    close(pipe_fds[0]);
    const int status = entry(argv.argc(), argv.argv());
    std::cout.flush();
    std::cerr.flush();
    _exit(status == 0 ? 0 : 1);
  }
  close(pipe_fds[1]);
  // Only the end of what it says is kept, however much that is.
  std::string said;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(pipe_fds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    said.append(buffer, static_cast<std::size_t>(n));
    if (said.size() > 16384) said.erase(0, said.size() - 8192);
  }
  close(pipe_fds[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      run.said = std::string("cannot wait for a process: ") + std::strerror(errno);
      return run;
    }
  }
  run.said = Last_line(said);
  if (WIFEXITED(status)) {
    run.status = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    run.said = "ended by signal " + std::to_string(WTERMSIG(status)) + (run.said.empty() ? "" : " after: " + run.said);
  }
  return run;
}
