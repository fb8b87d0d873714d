// One request in a fresh process: prints the time of the first request
// (the dictionary is prepared inside it), optionally of a second, warm
// one, and the process's peak resident memory.
//
// usage: request_probe FILE.sjis [BYTES] [--warm] [--config PATH] [--words WORDS.txt]...
//   BYTES: repeat the file's lines up to this payload size (default: the
//          file's size)
//   --config: the markup and section [reading] of a settings file, read
//            and told as the server reads and tells them
//   --words: the user's words (over the settings file's), compiled (or
//            taken from the cache) at start-up as the server does, before
//            the timed request; a file that cannot be read, or words that
//            cannot be used, end the probe with status 1
// A bad argument ends it with status 2.

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "hostlink/globals.h"
#include "hostlink/request.h"
#include "platform/file_name.h"
#include "prepare/prepare.h"
#include "settings/cnfdata.h"
#include "sub/config.h"
#include "sub/gcsv/open_csv.h"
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

int Usage(const char* why) {
  std::fprintf(stderr,
               "request_probe: %s\nusage: request_probe FILE.sjis [BYTES] [--warm] [--config PATH] "
               "[--words WORDS.txt]...\n",
               why);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage("no request file");
  const Whole_file file = Read_whole_file(argv[1]);
  if (!file.read) {
    std::fprintf(stderr, "request_probe: cannot read %s: %s\n", argv[1], file.why.c_str());
    return 2;
  }
  const std::string& source = file.bytes;
  if (source.empty()) return Usage("the request file is empty");
  std::size_t size = source.size();
  bool warm = false;
  std::string config;
  std::vector<std::string> words_files;
  for (int i = 2; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--warm") {
      warm = true;
    } else if (arg == "--words" && i + 1 < argc) {
      words_files.emplace_back(argv[++i]);
    } else if (arg == "--config" && i + 1 < argc) {
      config = argv[++i];
    } else if (!arg.empty() && arg.find_first_not_of("0123456789") == std::string_view::npos) {
      size = std::strtoul(argv[i], nullptr, 10);
    } else {
      return Usage(("bad argument: " + std::string(arg)).c_str());
    }
  }
  std::string payload;
  payload.reserve(size);
  while (payload.size() < size) {
    // Whole lines, so that no Shift_JIS pair is split.
    const std::size_t lf = source.rfind('\n', std::min(source.size(), size - payload.size()) - 1);
    payload.append(source, 0, lf == std::string::npos ? std::min(source.size(), size - payload.size()) : lf + 1);
  }

  // As at start-up: the settings, the table, the markup and the user's
  // words exist before the first request.
  Reading_settings reading;
  Cnfdata = Ruby_config();
  if (!config.empty()) {
    Cnfdata_read read = Read_cnfdata(config);
    std::fwrite(read.warning.data(), 1, read.warning.size(), stderr);
    Cnfdata = std::move(read.config);
    reading = std::move(read.reading);
  }
  if (!words_files.empty()) {
    reading.words = words_files;
    reading.words_must_be_read = true;
  }
  const auto words_start = std::chrono::steady_clock::now();
  const Prepared_reading prepared = Prepare_reading(reading, "request_probe", [](std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  });
  const std::chrono::duration<double, std::milli> words_time = std::chrono::steady_clock::now() - words_start;
  const double words_ms = reading.words.empty() ? 0 : words_time.count();
  // Figures for words that were asked for and are not in use would mislead.
  if (prepared.fatal || (!words_files.empty() && !prepared.words_used)) return 1;
  Readdata = prepared.reading;
  Csvdata = Make_csvlist(Open_csv().rows);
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
