// The whole server (settings step, start-up, message loop and host watcher)
// in a forked child, with a host on a thread of its own over the simulated
// window system. The parent checks how the child ends and what it wrote.

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <map>

#include "hostile_words.h"
#include "run_program.h"
#include "server/server_main.h"
#include "sim_host.h"
#include "sub/output/preview.h"

namespace {

using namespace sim_host;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// What the host thread tells the parent, as records of key and bytes.
struct Reporter {
  int fd;
  void operator()(const std::string& key, const std::string& value) const {
    const std::string record = key + "\n" + std::to_string(value.size()) + "\n" + value;
    for (std::size_t done = 0; done < record.size();) {
      const ssize_t n = write(fd, record.data() + done, record.size() - done);
      if (n <= 0) return;
      done += static_cast<std::size_t>(n);
    }
  }
};

struct Outcome {
  int status = -1;  // exit status; -1 when killed or timed out
  std::string out, err;
  std::map<std::string, std::string> report;
  std::map<std::string, Clock::time_point> reported_at;
  Clock::time_point ended;
};

// The host's side: it gets the reporter and a function to call once its
// windows exist, after which the server starts.
using HostScript = std::function<void(const Reporter&, const std::function<void()>& ready)>;

void ParseReport(std::string& buffer, Outcome& outcome) {
  for (;;) {
    const std::size_t a = buffer.find('\n');
    if (a == std::string::npos) return;
    const std::size_t b = buffer.find('\n', a + 1);
    if (b == std::string::npos) return;
    const std::size_t size = std::stoul(buffer.substr(a + 1, b - a - 1));
    if (buffer.size() < b + 1 + size) return;
    const std::string key = buffer.substr(0, a);
    outcome.report[key] = buffer.substr(b + 1, size);
    outcome.reported_at[key] = Clock::now();
    buffer.erase(0, b + 1 + size);
  }
}

// A run takes at most 0.6 s, under ThreadSanitizer on a busy machine too:
// the default timeout is ten times as long, and then the server counts as
// hung.
Outcome RunServer(const fs::path& dir, const std::vector<std::string>& args, const HostScript& host,
                  std::chrono::seconds timeout = std::chrono::seconds(6)) {
  int out[2], err[2], rep[2];
  if (pipe(out) != 0 || pipe(err) != 0 || pipe(rep) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(99);
    dup2(out[1], 1);
    dup2(err[1], 2);
    close(out[0]);
    close(err[0]);
    close(rep[0]);
    std::promise<void> windows_made;
    if (host) {
      std::thread([&, fd = rep[1]] { host(Reporter{fd}, [&] { windows_made.set_value(); }); }).detach();
      windows_made.get_future().wait();
    }
    std::vector<std::string> argv_storage = {"furigana-server"};
    argv_storage.insert(argv_storage.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : argv_storage) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int status = Server_main(static_cast<int>(argv_storage.size()), argv.data());
    std::fflush(stdout);
    _exit(status);
  }
  close(out[1]);
  close(err[1]);
  close(rep[1]);
  Outcome outcome;
  std::string report_buffer;
  pollfd fds[3] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}, {rep[0], POLLIN, 0}};
  std::string* sinks[3] = {&outcome.out, &outcome.err, &report_buffer};
  const auto deadline = Clock::now() + timeout;
  int open_fds = 3;
  while (open_fds > 0 && Clock::now() < deadline) {
    if (poll(fds, 3, 50) <= 0) continue;
    for (int i = 0; i < 3; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
      char buffer[65536];
      const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n <= 0) {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open_fds;
        if (i == 0 || i == 1) outcome.ended = Clock::now();
      } else {
        sinks[i]->append(buffer, static_cast<std::size_t>(n));
        if (i == 2) ParseReport(report_buffer, outcome);
      }
    }
  }
  int raw = 0;
  if (open_fds > 0) {
    kill(pid, SIGKILL);
    for (pollfd& f : fds) {
      if (f.fd >= 0) close(f.fd);
    }
  }
  waitpid(pid, &raw, 0);
  outcome.status = open_fds == 0 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return outcome;
}

const std::string kKanjiSjis = "\x8A\xBF\x8E\x9A";        // 漢字
const std::string kNihonSjis = "\x93\xFA\x96\x7B";        // 日本
const std::string kRubyKanji = "<ruby>漢字<rt>かんじ</rt></ruby>";

// The server's window once the server takes requests: an empty request
// is answered only from inside the message loop, after the ready line.
HWND WaitUntilServing() {
  const HWND server = WaitForServer();
  Request(server, "");
  return server;
}

class Server : public testing::Test {
 protected:
  fs::path dir = Scratch_dir();
  void TearDown() override { fs::remove_all(dir); }
};

// A host with two Edit controls that sends `requests` one after the other,
// reports both controls after each ("1:0", "1:1", ...), and closes the
// server with WM_CLOSE.
HostScript Requests(std::vector<std::string> requests,
                    std::chrono::milliseconds start_up = std::chrono::milliseconds(5000)) {
  return [requests, start_up](const Reporter& report, const std::function<void()>& ready) {
    Host host = MakeHost(2);
    ready();
    const HWND server = WaitForServer(start_up);
    for (std::size_t i = 0; i < requests.size(); ++i) {
      Request(server, requests[i]);
      report(std::to_string(i + 1) + ":0", Text(host.edits[0]));
      report(std::to_string(i + 1) + ":1", Text(host.edits[1]));
    }
    SendMessageW(server, WM_CLOSE, 0, 0);
  };
}

TEST_F(Server, AnswersRequestsAndEndsOnWmClose) {
  const Outcome o = RunServer(dir, {}, Requests({kKanjiSjis, "a\r\nb\tc", ""}));
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, "a\n");
  EXPECT_EQ(o.err, "");
  EXPECT_EQ(o.report.at("1:0"), kRubyKanji);
  EXPECT_EQ(o.report.at("1:1"), std::string(kPreviewHeader) + kRubyKanji + std::string(kPreviewFooter));
  EXPECT_EQ(o.report.at("2:0"), "a\r\nb\tc");
  EXPECT_EQ(o.report.at("2:1"),
            std::string(kPreviewHeader) + "a<br>b&nbsp;&nbsp;&nbsp;&nbsp;c" + std::string(kPreviewFooter));
  EXPECT_EQ(o.report.at("3:0"), "");
  EXPECT_EQ(o.report.at("3:1").size(), 268u);
}

TEST_F(Server, TakesTheMarkupFromConfigIni) {
  // 「 and 」 in Shift_JIS, and an empty group mark.
  Spit(dir / "config.ini", "[kakko]\nKakko1=\x81\x75\nKakko2=\x81\x76\n[kugiri]\nKugiri1=\"[\"\nKugiri2 = ]\n");
  const Outcome o = RunServer(dir, {}, Requests({kKanjiSjis}));
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.report.at("1:0"), "[漢字「かんじ」]");
  EXPECT_NE(o.report.at("1:1").find(kRubyKanji), std::string::npos);
}

TEST_F(Server, TakesTheUsersWordsAndReadingModeFromConfigIni) {
  // The words are compiled at start-up, into a cache folder of the test's
  // own; nothing of the compiler reaches the host's standard output.
  setenv("XDG_CACHE_HOME", (dir / "cache").c_str(), 1);
  Spit(dir / "config.ini", "[reading]\r\nMode=improved\r\nWords=names.txt\r\n");
  Spit(dir / "names.txt", "羽生結弦\tはにゅうゆづる\r\nbroken\r\n");
  const std::string request = "\x89\x48\x90\xb6\x8c\x8b\x8c\xb7\x82\xc6\x88\xea\x90\x6c";  // 羽生結弦と一人
  const std::string want = "<ruby>羽生結弦<rt>はにゅうゆづる</rt></ruby>と<ruby>一人<rt>ひとり</rt></ruby>";
  for (int start = 0; start < 2; ++start) {  // compiled, then from the cache
    const Outcome o = RunServer(dir, {}, Requests({request}));
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, "a\n");
    EXPECT_EQ(o.err, "names.txt:2: no tab or comma between the surface and the reading\n");
    EXPECT_EQ(o.report.at("1:0"), want);
    EXPECT_NE(o.report.at("1:1").find(want), std::string::npos);
  }
  unsetenv("XDG_CACHE_HOME");
}

// A listed word shows its listed reading in both modes, in both controls:
// shared out by its kana, or whole where they do not fit it. Without a
// mode in config.ini the server reads standard.
TEST_F(Server, ListedReadingsAreSharedOutByTheirKanaInBothModes) {
  setenv("XDG_CACHE_HOME", (dir / "cache").c_str(), 1);
  Spit(dir / "names.txt", "鬼滅の刃,きめつのやいば\r\n千と千尋の神隠し,せんとちひろのかみかくし\r\nＡＢＣ社,えーびーしーしゃ\r\n");
  // 鬼滅の刃、千と千尋の神隠し、ＡＢＣ社を話し。
  const std::string request =
      "\x8b\x53\x96\xc5\x82\xcc\x90\x6e\x81\x41\x90\xe7\x82\xc6\x90\xe7\x90\x71\x82\xcc\x90\x5f\x89\x42"
      "\x82\xb5\x81\x41\x82\x60\x82\x61\x82\x62\x8e\xd0\x82\xf0\x98\x62\x82\xb5\x81\x42";
  const std::string words =
      "<ruby>鬼<rt>き</rt></ruby><ruby>滅<rt>めつ</rt></ruby>の<ruby>刃<rt>やいば</rt></ruby>、"
      "<ruby>千<rt>せん</rt></ruby>と<ruby>千尋<rt>ちひろ</rt></ruby>の<ruby>神<rt>かみ</rt></ruby>"
      "<ruby>隠<rt>かく</rt></ruby>し、<ruby>ＡＢＣ社<rt>えーびーしーしゃ</rt></ruby>を";
  struct Case {
    const char* mode_line;
    std::string want;
  };
  const Case cases[] = {
      {"", words + "<ruby>話<rt>はなし</rt></ruby>し。"},
      {"Mode=standard\r\n", words + "<ruby>話<rt>はなし</rt></ruby>し。"},
      {"Mode=improved\r\n", words + "<ruby>話<rt>はな</rt></ruby>し。"},
  };
  for (const Case& c : cases) {
    Spit(dir / "config.ini", std::string("[reading]\r\n") + c.mode_line + "Words=names.txt\r\n");
    const Outcome o = RunServer(dir, {}, Requests({request}));
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(o.report.at("1:0"), c.want) << c.mode_line;
    EXPECT_NE(o.report.at("1:1").find(c.want), std::string::npos) << c.mode_line << o.report.at("1:1");
  }
  unsetenv("XDG_CACHE_HOME");
}

// Words files as a user's own may be: told at start-up, every valid word
// used, and every request answered.
TEST_F(Server, HugeLongAndAdversarialWordsLeaveEveryValidWord) {
  setenv("XDG_CACHE_HOME", (dir / "cache").c_str(), 1);
  hostile_words::Write(dir);
  Spit(dir / "config.ini", "[reading]\r\nMode=improved\r\nWords=`many.txt;long.txt;adversarial.txt`\r\n");
  // 100,000 words to read and compile first: 7 s under ThreadSanitizer on
  // a busy machine, nearly all of it before the server's window appears;
  // ten times that before it counts as hung.
  const Outcome o = RunServer(dir, {},
                              Requests({hostile_words::kTextSjis, hostile_words::kAdversarialSjis, kKanjiSjis},
                                       std::chrono::seconds(70)),
                              std::chrono::seconds(70));
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.err, hostile_words::kReport);
  EXPECT_EQ(o.report.at("1:0"), hostile_words::kTextAnnotated);
  EXPECT_EQ(o.report.at("2:0"), hostile_words::kAdversarialAnnotated);
  EXPECT_EQ(o.report.at("3:0"), kRubyKanji);
  unsetenv("XDG_CACHE_HOME");
}

TEST_F(Server, WritesTheDefaultSettingsWithoutTouchingWindows) {
  const Outcome o = RunServer(dir, {"-n", "x"}, nullptr);
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, "new ini\n");
  EXPECT_EQ(Slurp(dir / "config.ini").size(), 505u);
}

TEST_F(Server, EndsWithoutAHost) {
  const Outcome o = RunServer(dir, {}, nullptr);
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.err, "");
}

TEST_F(Server, ASecondServerEndsAtOnce) {
  const Outcome o = RunServer(dir, {}, [](const Reporter&, const std::function<void()>& ready) {
    Host host = MakeHost(2);
    ready();
    WaitUntilServing();
    std::vector<std::string> storage = {"furigana-server"};
    char* argv[] = {storage[0].data(), nullptr};
    Server_main(1, argv);  // ends the process
  });
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.out, "a\n");
  EXPECT_EQ(o.err, "");
}

TEST_F(Server, PostedCloseAndQuitEndWithZero) {
  for (UINT message : {WM_CLOSE, WM_QUIT}) {
    const Outcome o = RunServer(dir, {}, [message](const Reporter&, const std::function<void()>& ready) {
      Host host = MakeHost(2);
      ready();
      PostMessageW(WaitUntilServing(), message, 0, 0);
      std::this_thread::sleep_for(std::chrono::seconds(5));
    });
    EXPECT_EQ(o.status, 0) << message;
    EXPECT_EQ(o.out, "a\n");
    EXPECT_EQ(o.err, "");
  }
}

TEST_F(Server, AHostThatVanishesEndsTheServerSoon) {
  const Outcome o = RunServer(dir, {}, [](const Reporter& report, const std::function<void()>& ready) {
    Host host = MakeHost(2);
    ready();
    WaitUntilServing();
    DestroyWindow(host.main);
    report("gone", "");
    std::this_thread::sleep_for(std::chrono::seconds(5));
  });
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.out, "a\n");
  EXPECT_EQ(o.err, "panic!!!\n");
  ASSERT_TRUE(o.reported_at.count("gone"));
  // The watcher looks every 200 ms; allow for a slow machine.
  EXPECT_LT(o.ended - o.reported_at.at("gone"), std::chrono::milliseconds(1500));
}

TEST_F(Server, FollowsAHostWindowThatIsReplaced) {
  const Outcome o = RunServer(dir, {}, [](const Reporter& report, const std::function<void()>& ready) {
    Host old_host = MakeHost(2);
    ready();
    const HWND server = WaitUntilServing();
    Host new_host = MakeHost(2);
    DestroyWindow(old_host.main);
    std::this_thread::sleep_for(std::chrono::milliseconds(450));  // two watcher rounds
    Request(server, kKanjiSjis);
    report("new", Text(new_host.edits[0]));
    SendMessageW(server, WM_CLOSE, 0, 0);
  });
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.report.at("new"), kRubyKanji);
}

TEST_F(Server, ASecondRequestIsHandledInsideTheFirst) {
  // The Edit controls belong to a thread that only starts taking messages
  // once both requests are under way, so the second request reaches the
  // server while it waits in the first request's WM_SETTEXT.
  const Outcome o = RunServer(dir, {}, [](const Reporter& report, const std::function<void()>& ready) {
    Host host = MakeHost(0);
    std::promise<std::vector<HWND>> edits_made;
    std::atomic<bool> stop{false};
    std::thread edit_owner([&] {
      std::vector<HWND> edits;
      for (int i = 0; i < 2; ++i) {
        edits.push_back(CreateWindowExW(0, u"Edit", u"", WS_CHILD, 0, 0, 0, 0, host.main, nullptr, nullptr, nullptr));
      }
      edits_made.set_value(edits);
      std::this_thread::sleep_for(std::chrono::milliseconds(400));
      MSG msg;
      while (!stop && GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
    });
    const std::vector<HWND> edits = edits_made.get_future().get();
    ready();
    const HWND server = WaitForServer();
    std::thread second([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      Request(server, kNihonSjis);
    });
    Request(server, kKanjiSjis);
    second.join();
    report("0", Text(edits[0]));
    report("1", Text(edits[1]));
    stop = true;
    PostMessageW(edits[0], WM_NULL, 0, 0);
    edit_owner.join();
    SendMessageW(server, WM_CLOSE, 0, 0);
  });
  EXPECT_EQ(o.status, 0) << o.err;
  // The first request's annotation was sent last, after the whole of the
  // second request; the second's preview came after the first's.
  EXPECT_EQ(o.report.at("0"), kRubyKanji);
  EXPECT_NE(o.report.at("1").find("<ruby>日本<rt>にっぽん</rt></ruby>"), std::string::npos) << o.report.at("1");
}

}  // namespace
