#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/contained.h"
#include "platform/exe_dir.h"

extern char** environ;

namespace {

// The folder of the program or shared library this code was linked into:
// the command's, a test's, libfurigana.so's or the Python extension's.
std::string Own_folder() {
  Dl_info info{};
  link_map* map = nullptr;
  if (dladdr1(reinterpret_cast<void*>(&Own_folder), &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) == 0 ||
      map == nullptr) {
    return Executable_dir();
  }
  // The program itself has no name of its own there.
  if (map->l_name == nullptr || map->l_name[0] == '\0') return Executable_dir();
  char* resolved = realpath(map->l_name, nullptr);
  if (resolved == nullptr) return {};
  std::string path(resolved);
  std::free(resolved);
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash == 0 ? 1 : slash);
}

bool Is_program(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// Where `program` is, or empty with the folders looked in, in `looked`.
std::string Find_program(std::string_view program, std::string& looked) {
  const std::string own = Own_folder();
  if (own.empty()) {
    looked = "cannot tell where this program or library is, to find " + std::string(program);
    return {};
  }
  const std::string private_from_bin(FURIGANA_PRIVATE_FROM_BIN);
  const std::string folders[] = {own, own + "/furigana",
                                 private_from_bin.starts_with('/') ? private_from_bin : own + "/" + private_from_bin};
  for (const std::string& folder : folders) {
    const std::string path = folder + "/" + std::string(program);
    if (Is_program(path)) return path;
  }
  looked = "cannot find " + std::string(program) + " in " + folders[0] + ", " + folders[1] + " or " + folders[2];
  return {};
}

// A pipe whose ends no other program started meanwhile (by another thread)
// inherits: only the one given to the child as its standard error is
// passed on.
struct Pipe {
  int read_end = -1, write_end = -1;
  Pipe() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) == 0) {
      read_end = fds[0];
      write_end = fds[1];
    }
  }
  ~Pipe() {
    Close_write();
    if (read_end >= 0) close(read_end);
  }
  void Close_write() {
    if (write_end >= 0) close(write_end);
    write_end = -1;
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
};

struct Spawn_setup {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  Spawn_setup() {
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
  }
  ~Spawn_setup() {
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
  }
  Spawn_setup(const Spawn_setup&) = delete;
  Spawn_setup& operator=(const Spawn_setup&) = delete;
};

}  // namespace

Contained_run Run_contained(int (*)(int, char**), std::string_view program, const std::vector<std::string>& args) {
  Contained_run run;
  const std::string path = Find_program(program, run.said);
  if (path.empty()) return run;
  Contained_argv argv(args);

  Pipe said_pipe;
  if (said_pipe.read_end < 0) {
    run.said = std::string("cannot make a pipe: ") + std::strerror(errno);
    return run;
  }
  // Standard input and output are nothing, standard error is the pipe;
  // no other descriptor of this process goes with it (they are opened
  // close-on-exec here, or should be). The signal mask is the program's
  // own; what is ignored here (SIGPIPE in the command) stays ignored.
  Spawn_setup setup;
  // The pipe first: its end may be one of the three numbers.
  posix_spawn_file_actions_adddup2(&setup.actions, said_pipe.write_end, 2);
  posix_spawn_file_actions_addopen(&setup.actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&setup.actions, 1, "/dev/null", O_WRONLY, 0);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&setup.attributes, &none);
  posix_spawnattr_setflags(&setup.attributes, POSIX_SPAWN_SETSIGMASK);
  pid_t pid = 0;
  const int started = posix_spawn(&pid, path.c_str(), &setup.actions, &setup.attributes, argv.argv(), environ);
  said_pipe.Close_write();
  if (started != 0) {
    run.said = "cannot start " + path + ": " + std::strerror(started);
    return run;
  }
  // Only the end of what it says is kept, however much that is.
  std::string said;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(said_pipe.read_end, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    said.append(buffer, static_cast<std::size_t>(n));
    if (said.size() > 16384) said.erase(0, said.size() - 8192);
  }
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
