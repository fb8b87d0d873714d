#pragma once
// The whole server (settings step, start-up, message loop) in a forked
// child, working in a folder of the test's, where its config.ini lies. A
// host with two Edit controls, on a thread of the child's own, sends one
// request and closes the server with WM_CLOSE; the parent gets what the
// controls received, what the server wrote and how it ended. A test of
// three of them takes 0.3 s, under AddressSanitizer or with UniDic: each
// has ten times that, 3 s, before it counts as hung.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <future>
#include <string>
#include <thread>

#include "scratch.h"
#include "server/server_main.h"
#include "sim_host.h"

struct Served {
  int status = -1;    // exit status; -1 when killed or out of time
  std::string edit1;  // the first control: the text in config.ini's markup
  std::string edit2;  // the second: the preview document
  std::string out, err;
};

inline Served Serve_once(const std::filesystem::path& dir, const std::string& request_sjis,
                         std::chrono::seconds limit = std::chrono::seconds(3)) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(99);
    if (!std::freopen(".server.out", "wb", stdout) || !std::freopen(".server.err", "wb", stderr)) _exit(98);
    std::promise<void> windows_made;
    std::thread([&] {
      const sim_host::Host host = sim_host::MakeHost(2);
      windows_made.set_value();
      // The server loads its dictionary before its window appears.
      const HWND server = sim_host::WaitForServer(limit);
      if (server == nullptr) return;
      sim_host::Request(server, request_sjis);
      Spit(".edit1", sim_host::Text(host.edits[0]));
      Spit(".edit2", sim_host::Text(host.edits[1]));
      SendMessageW(server, WM_CLOSE, 0, 0);
    }).detach();
    windows_made.get_future().wait();
    char name[] = "furigana-server";
    char* argv[] = {name, nullptr};
    const int status = Server_main(1, argv);
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(status);
  }
  Served served;
  int raw = 0;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  pid_t ended = 0;
  while ((ended = waitpid(pid, &raw, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (ended == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &raw, 0);
  } else if (ended == pid && WIFEXITED(raw)) {
    served.status = WEXITSTATUS(raw);
  }
  served.edit1 = Slurp(dir / ".edit1");
  served.edit2 = Slurp(dir / ".edit2");
  served.out = Slurp(dir / ".server.out");
  served.err = Slurp(dir / ".server.err");
  return served;
}
