// The test host: plays the host application's side of the window protocol
// under a script, so that the real furigana-server.exe is driven through
// real user32 (Wine's) and what it does can be checked from outside.
//
//   host.exe SCRIPT OUTDIR
//
// SCRIPT holds one step per line, fields separated by tabs:
//   window N [TEXT]            make the main window with N Edit controls,
//                              created with the window text TEXT
//   raise N                    put Edit control N on top of its siblings
//   start NAME EXE DIR [ARG]...  start a server as NAME in DIR
//   ready NAME                 wait until NAME wrote a line (or ended)
//   fill FILE                  set every Edit control to FILE's UTF-8 text
//   request LABEL FILE [nul]   send FILE's bytes with WM_COPYDATA; "nul"
//                              counts a terminating NUL byte as well
//   probe                      window searches whose results the server
//                              relies on, while a server runs
//   close                      send WM_CLOSE to the server's window
//   destroy                    destroy the main window without a word
//   wait NAME                  wait until NAME has ended
//   copy FROM TO               copy file FROM over file TO, as another
//                              program would while a server runs
// OUTDIR receives report.txt (lines of key, tab, value), NAME.stdout and
// NAME.stderr (the bytes as written), and LABEL.editN.txt: what Edit
// control N held after the request, as UTF-8. Servers still running at the
// end are killed and reported so. The exit status is 0 unless the script
// itself is wrong.

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host_window.h"
#include "server_process.h"
#include "utf.h"

namespace {

using Clock = std::chrono::steady_clock;

// Generous: a server's first start in a fresh Wine prefix is slow.
constexpr DWORD kWaitMs = 60000;

const wchar_t kServerName[] = L"go_main";

std::wstring g_out_dir;
FILE* g_report = nullptr;

void Report(const std::string& key, const std::string& value) {
  std::fprintf(g_report, "%s\t%s\n", key.c_str(), value.c_str());
  std::fflush(g_report);
}

long long Ms_since(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

std::optional<std::string> Read_file(const std::wstring& path) {
  FILE* f = _wfopen(path.c_str(), L"rb");
  if (!f) return std::nullopt;
  std::string bytes;
  char buffer[65536];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
  std::fclose(f);
  return bytes;
}

void Write_file(const std::string& name, const std::string& bytes) {
  const std::wstring path = g_out_dir + L"\\" + Wide(name);
  FILE* f = _wfopen(path.c_str(), L"wb");
  if (!f) return;
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab - start));
    if (tab == std::string::npos) return fields;
    start = tab + 1;
  }
}

HWND Server_window() { return FindWindowExW(HWND_MESSAGE, nullptr, kServerName, kServerName); }

const char* Found(bool found) { return found ? "yes" : "no"; }

struct Host {
  Host_window window;
  std::map<std::string, std::unique_ptr<Server_process>> servers;
  std::map<std::string, Clock::time_point> started;
  std::optional<Clock::time_point> destroyed;
};

void Run_request(Host& host, const std::string& label, const std::string& file, bool count_nul) {
  const std::optional<std::string> payload = Read_file(Wide(file));
  if (!payload) {
    Report(label + ".error", "cannot read " + file);
    return;
  }
  std::string bytes = *payload;
  if (count_nul) bytes.push_back('\0');
  const HWND server = Server_window();
  Report(label + ".server_found", Found(server != nullptr));
  COPYDATASTRUCT cds{};
  cds.cbData = static_cast<DWORD>(bytes.size());
  cds.lpData = bytes.empty() ? nullptr : bytes.data();
  Settext_log().clear();
  const auto start = Clock::now();
  Set_during_request(true);
  const LRESULT result = SendMessageW(server, WM_COPYDATA, reinterpret_cast<WPARAM>(host.window.main),
                                      reinterpret_cast<LPARAM>(&cds));
  Set_during_request(false);
  Report(label + ".ms", std::to_string(Ms_since(start)));
  Report(label + ".result", std::to_string(result));
  // In arrival order: control, then the text's length or "null".
  std::string log;
  bool all_inside = true;
  for (const Settext& s : Settext_log()) {
    if (!log.empty()) log += ",";
    log += std::to_string(s.control) + ":" + (s.null_text ? std::string("null") : std::to_string(s.length));
    all_inside = all_inside && s.during_request && s.on_host_thread;
  }
  Report(label + ".settext", log);
  Report(label + ".settext_inside_sendmessage", Found(all_inside));
  for (std::size_t i = 0; i < host.window.edits.size(); ++i) {
    Write_file(label + ".edit" + std::to_string(i + 1) + ".txt", Control_text(host.window.edits[i]));
  }
}

void Run_probe(const Host& host) {
  const HWND server = Server_window();
  Report("probe.server_message_only", Found(server != nullptr));
  // The server's single-instance test searches with FindWindowW, that is
  // without naming HWND_MESSAGE as the parent.
  Report("probe.findwindow_finds_server", Found(server && FindWindowW(kServerName, kServerName) == server));
  Report("probe.findwindowex_null_parent_finds_server",
         Found(server && FindWindowExW(nullptr, nullptr, kServerName, kServerName) == server));
  Report("probe.findwindow_server_other_case", Found(server && FindWindowW(L"GO_MAIN", L"Go_Main") == server));
  const HWND main = host.window.main;
  Report("probe.findwindow_host_other_case", Found(main && FindWindowW(L"HSPWND0", L"kanamiru") == main));
  if (host.window.edits.size() >= 2) {
    const HWND first = FindWindowExW(main, nullptr, L"Edit", nullptr);
    const HWND next = FindWindowExW(main, first, L"Edit", nullptr);
    Report("probe.edits_in_creation_order",
           Found(first == host.window.edits[0] && next == host.window.edits[1]));
    Report("probe.edit_class_other_case", Found(FindWindowExW(main, nullptr, L"EDIT", nullptr) == first));
  }
}

bool Run_step(Host& host, const std::vector<std::string>& f) {
  const std::string& step = f[0];
  const auto arg = [&](std::size_t i) { return i < f.size() ? f[i] : std::string(); };
  if (step == "window") {
    host.window = Make_host_window(std::stoi(arg(1)), f.size() > 2 ? f[2] : "");
    Report("window", Found(host.window.main != nullptr));
  } else if (step == "raise") {
    const std::size_t n = std::stoul(arg(1));
    if (n < 1 || n > host.window.edits.size()) return false;
    SetWindowPos(host.window.edits[n - 1], HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  } else if (step == "start") {
    if (f.size() < 4) return false;
    std::vector<std::wstring> args;
    for (std::size_t i = 4; i < f.size(); ++i) args.push_back(Wide(f[i]));
    auto server = std::make_unique<Server_process>();
    host.started[arg(1)] = Clock::now();
    const DWORD error = Start_server(*server, Wide(arg(2)), Wide(arg(3)), args);
    Report(arg(1) + ".started", error ? "error " + std::to_string(error) : "yes");
    if (error) return true;
    host.servers[arg(1)] = std::move(server);
  } else if (step == "ready") {
    const auto it = host.servers.find(arg(1));
    if (it == host.servers.end()) return true;
    Server_process& server = *it->second;
    const bool line = Pump_until(
        [&] { return Standard_output(server).find('\n') != std::string::npos || Has_ended(server); },
        server.output_event, kWaitMs);
    Report(arg(1) + ".ready_ms", line ? std::to_string(Ms_since(host.started[arg(1)])) : "timeout");
  } else if (step == "fill") {
    const std::optional<std::string> text = Read_file(Wide(arg(1)));
    if (!text) return false;
    for (HWND edit : host.window.edits) Set_control_text(edit, *text);
  } else if (step == "request") {
    Run_request(host, arg(1), arg(2), arg(3) == "nul");
  } else if (step == "probe") {
    Run_probe(host);
  } else if (step == "close") {
    const HWND server = Server_window();
    Report("close.server_found", Found(server != nullptr));
    // The server ends inside its window procedure; SendMessage returns when
    // the receiving thread is gone.
    Report("close.result", std::to_string(SendMessageW(server, WM_CLOSE, 0, 0)));
  } else if (step == "destroy") {
    Report("destroy", Found(DestroyWindow(host.window.main) != 0));
    host.destroyed = Clock::now();
    host.window = Host_window{};
  } else if (step == "wait") {
    const auto it = host.servers.find(arg(1));
    if (it == host.servers.end()) return true;
    Server_process& server = *it->second;
    const bool ended = Pump_until([&] { return Has_ended(server); }, server.process, kWaitMs);
    if (!ended) {
      Report(arg(1) + ".status", "running");
      return true;
    }
    if (host.destroyed) Report(arg(1) + ".ended_ms_after_destroy", std::to_string(Ms_since(*host.destroyed)));
    const DWORD status = Collect(server);
    Report(arg(1) + ".status", std::to_string(status));
    Write_file(arg(1) + ".stdout", Standard_output(server));
    Write_file(arg(1) + ".stderr", Standard_error(server));
    CloseHandle(server.process);
    host.servers.erase(it);
  } else if (step == "copy") {
    const bool copied = CopyFileW(Wide(arg(1)).c_str(), Wide(arg(2)).c_str(), FALSE) != 0;
    Report("copy", copied ? "yes" : "error " + std::to_string(GetLastError()));
  } else {
    return false;
  }
  return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    std::fputs("usage: host SCRIPT OUTDIR\n", stderr);
    return 2;
  }
  g_out_dir = argv[2];
  g_report = _wfopen((g_out_dir + L"\\report.txt").c_str(), L"wb");
  const std::optional<std::string> script = Read_file(argv[1]);
  if (!g_report || !script) {
    std::fputs("host: cannot read the script or write the report\n", stderr);
    return 2;
  }

  Host host;
  int status = 0;
  std::size_t start = 0;
  while (start < script->size()) {
    std::size_t end = script->find('\n', start);
    if (end == std::string::npos) end = script->size();
    std::string line = script->substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    if (!Run_step(host, Split(line))) {
      std::fprintf(stderr, "host: bad step: %s\n", line.c_str());
      status = 2;
      break;
    }
  }
  for (auto& [name, server] : host.servers) {
    // Left running by the script (or a step gave up): end it, so that no
    // server outlives its scenario in the shared Wine session.
    TerminateProcess(server->process, 99);
    WaitForSingleObject(server->process, 5000);
    Collect(*server);
    Report(name + ".killed", "yes");
    Write_file(name + ".stdout", Standard_output(*server));
    Write_file(name + ".stderr", Standard_error(*server));
  }
  std::fclose(g_report);
  return status;
}
