#include "hostlink/startup.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>
#include <utility>

#include "hostlink/globals.h"
#include "hostlink/request.h"
#include "prepare/prepare.h"
#include "sub/analysis/segmentation.h"
#include "sub/gcsv/open_csv.h"

Config Cnfdata;
Reading Readdata;
Csvlist Csvdata;
HWND hwnd1 = nullptr;
std::atomic<HWND> hwnd2{nullptr};

namespace {

constexpr auto kPause = std::chrono::milliseconds(200);
const WCHAR kServerName[] = {'g', 'o', '_', 'm', 'a', 'i', 'n', 0};
const WCHAR kHostClass[] = {'h', 's', 'p', 'w', 'n', 'd', '0', 0};
const WCHAR kHostTitle[] = {'K', 'a', 'n', 'a', 'm', 'i', 'r', 'u', 0};

HWND FindHost() { return FindWindowW(kHostClass, kHostTitle); }

// Ends the process at once: nothing is torn down, no other thread waited for.
[[noreturn]] void End(int status) { std::_Exit(status); }

// Writes "YYYY/MM/DD HH:MM:SS <error>" (local time) to standard error and
// ends with status 1: the way out of a start-up that lacks a part of the
// program.
[[noreturn]] void End_with_log(const std::string& error) {
  char stamp[32] = "";
  const std::time_t now = std::time(nullptr);
  if (const std::tm* local = std::localtime(&now)) std::strftime(stamp, sizeof stamp, "%Y/%m/%d %H:%M:%S", local);
  std::fprintf(stderr, "%s %s\n", stamp, error.c_str());
  std::fflush(stderr);
  End(1);
}

// Polls for the host's main window until it is gone, keeping hwnd2 on the
// window found, so that a host that closes without a word ends the server.
void Watch_host() {
  for (;;) {
    const HWND host = FindHost();
    if (host == nullptr) {
      std::fputs("panic!!!\n", stderr);
      std::fflush(stderr);
      End(2);
    }
    hwnd2.store(host);
    std::this_thread::sleep_for(kPause);
  }
}

}  // namespace

int Run_server(const Reading_settings& reading) {
  if (FindWindowW(kServerName, kServerName) != nullptr) End(1);

  Csv_table table = Open_csv();
  if (!table.error.empty()) End_with_log(table.error);
  Csvdata = Make_csvlist(std::move(table.rows));
  // The dictionary loads on the first request; a server without one would
  // only ever echo its requests, so it does not start.
  std::string missing;
  if (!Dictionary_present(missing)) End_with_log(missing);
  // The kanji the reader knows and the user's words, which join the
  // dictionary before it is loaded; a problem with them is told and the
  // server goes on without what it concerns.
  Readdata = Prepare_reading(reading, "furigana-server", [](std::string_view line) {
                std::fwrite(line.data(), 1, line.size(), stderr);
                std::fputc('\n', stderr);
              }).reading;
  std::fflush(stderr);

  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(WNDCLASSEXW);
  wc.style = 0;
  wc.lpfnWndProc = wndProc;
  wc.lpszClassName = kServerName;
  RegisterClassExW(&wc);

  hwnd1 = CreateWindowExW(0, kServerName, kServerName, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  if (hwnd1 == nullptr) End(1);

  const HWND host = FindHost();
  if (host == nullptr) End(1);
  hwnd2.store(host);

  std::fputs("a\n", stdout);
  std::fflush(stdout);

  std::thread(Watch_host).detach();

  MSG msg{};
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    DispatchMessageW(&msg);
    std::this_thread::sleep_for(kPause);
    const HWND found = FindHost();
    if (found == nullptr) End(1);
    hwnd2.store(found);
  }
  return 0;
}
