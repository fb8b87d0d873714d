// One request in a fresh process: prints the time of the first request
// (the dictionary is prepared inside it), optionally of a second, warm
// one, and the process's peak resident memory.
//
// usage: request_probe FILE.sjis [BYTES] [--warm] [--words WORDS.txt]
//   BYTES: repeat the file's lines up to this payload size
//   --words: the user's words, compiled (or taken from the cache) at
//            start-up as the server does, before the timed request

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "hostlink/globals.h"
#include "hostlink/request.h"
#include "settings/words_file.h"
#include "sub/gcsv/open_csv.h"
#include "sub/config.h"
#include "sub/kana/segmentation.h"
#include "tests/sim_host.h"

namespace {

// On Windows the Edit controls keep their texts in the host's process.
// Here they live in this one, so they only count what they receive: the
// peak memory is the server's own.
std::size_t g_received = 0;
LRESULT CALLBACK CountingEdit(HWND, UINT msg, WPARAM, LPARAM lparam) {
  if (msg == WM_SETTEXT && lparam != 0) {
    for (auto* p = reinterpret_cast<const WCHAR*>(lparam); *p; ++p) ++g_received;
  }
  return msg == WM_SETTEXT;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  std::ifstream f(argv[1], std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  const std::string source = s.str();
  std::size_t size = source.size();
  bool warm = false;
  std::vector<std::string> words_files;
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--warm") == 0) {
      warm = true;
    } else if (std::strcmp(argv[i], "--words") == 0 && i + 1 < argc) {
      words_files.emplace_back(argv[++i]);
    } else {
      size = std::stoul(argv[i]);
    }
  }
  std::string payload;
  payload.reserve(size);
  while (payload.size() < size) {
    // Whole lines, so that no Shift_JIS pair is split.
    const std::size_t lf = source.rfind('\n', std::min(source.size(), size - payload.size()) - 1);
    payload.append(source, 0, lf == std::string::npos ? std::min(source.size(), size - payload.size()) : lf + 1);
  }

  // As at start-up: the table, the markup and the user's words exist before
  // the first request.
  double words_ms = 0;
  if (!words_files.empty()) {
    const auto start = std::chrono::steady_clock::now();
    std::string report, error;
    bool unreadable = false;
    if (!Use_user_words(Read_all_words(words_files, report, unreadable), report, error) || unreadable) {
      std::fprintf(stderr, "request_probe: %s%s\n", report.c_str(), error.c_str());
      return 1;
    }
    words_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  Csvdata = Make_csvlist(Open_csv().rows);
  Cnfdata = Ruby_config();
  const sim_host::Host host = sim_host::MakeHost(2);
  for (const HWND control : host.edits) {
    SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CountingEdit));
  }
  hwnd2.store(host.main);

  COPYDATASTRUCT cds{0, static_cast<DWORD>(payload.size()), payload.data()};
  const auto time = [&] {
    const auto start = std::chrono::steady_clock::now();
    ipcdata(&cds);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  };
  const double first = time();
  const double second = warm ? time() : 0;
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("bytes %zu first_ms %.3f warm_ms %.3f peak_kib %ld received_units %zu words_ms %.3f\n",
              payload.size(), first, second, usage.ru_maxrss, g_received, words_ms);
  return 0;
}
