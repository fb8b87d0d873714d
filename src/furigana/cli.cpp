#include "furigana/cli.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "hostlink/preview.h"
#include "platform/stdio.h"
#include "settings/cnfdata.h"
#include "settings/sjis.h"
#include "settings/words_file.h"
#include "sub/config.h"
#include "sub/gcsv/open_csv.h"
#include "sub/kana/segmentation.h"
#include "sub/kana/kana.h"

namespace {

constexpr std::string_view kUsage =
    "Usage: furigana [--html] [--config PATH] [--encoding utf-8|shift_jis]\n"
    "                [--reading standard|improved] [--words FILE]... [FILE...]\n"
    "Adds hiragana readings to the Japanese words of a text.\n"
    "Reads the FILEs one after the other as one text (standard input when\n"
    "there are none, or for a FILE named -) and writes the annotated text\n"
    "in UTF-8, marked up as config.ini in the working directory says.\n"
    "\n"
    "  --html             write an HTML preview document instead\n"
    "  --config PATH      take the markup from PATH instead of config.ini\n"
    "  --encoding NAME    the input's encoding: utf-8 (default) or shift_jis\n"
    "  --reading MODE     standard (default) or improved readings; overrides\n"
    "                     the settings' [reading] Mode\n"
    "  --words FILE       readings of your own words, one \"surface<TAB>reading\"\n"
    "                     a line (repeatable); overrides [reading] Words\n"
    "  --help             show this help and exit\n"
    "  --version          show the version and exit\n";

constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;  // no dictionary, or output lost
constexpr int kExitUsage = 2;    // bad option or unreadable input

struct Options {
  bool html = false;
  bool shift_jis = false;
  std::string config = "config.ini";  // read as the server reads it: missing means defaults
  std::optional<Reading_mode> reading;  // --reading, over the settings file
  std::vector<std::string> words;       // --words, over the settings file
  std::vector<std::string> files;
};

int UsageError(const std::string& message) {
  std::fprintf(stderr, "furigana: %s\n", message.c_str());
  std::fwrite(kUsage.data(), 1, kUsage.size(), stderr);
  return kExitUsage;
}

// Appends all of `f` to `text`; false on a read error.
bool ReadAll(std::FILE* f, std::string& text) {
  char buffer[65536];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
  return !std::ferror(f);
}

bool ReadInput(const std::vector<std::string>& files, std::string& text) {
  static const std::vector<std::string> kStdin = {"-"};
  for (const std::string& name : files.empty() ? kStdin : files) {
    const bool is_stdin = name == "-";
    std::FILE* f = is_stdin ? stdin : std::fopen(name.c_str(), "rb");
    const char* shown = is_stdin ? "standard input" : name.c_str();
    if (f == nullptr) {
      std::fprintf(stderr, "furigana: cannot open %s: %s\n", shown, std::strerror(errno));
      return false;
    }
    const bool ok = ReadAll(f, text);
    const int error = errno;
    if (!is_stdin) std::fclose(f);
    if (!ok) {
      std::fprintf(stderr, "furigana: cannot read %s: %s\n", shown, std::strerror(error));
      return false;
    }
  }
  return true;
}

}  // namespace

int Run_furigana(int argc, char** argv) {
  Set_binary_stdio();
  Options options;
  bool options_done = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (options_done || arg == "-" || arg.empty() || arg[0] != '-') {
      options.files.emplace_back(arg);
    } else if (arg == "--") {
      options_done = true;
    } else if (arg == "--html") {
      options.html = true;
    } else if (arg == "--config" || arg.starts_with("--config=")) {
      if (arg == "--config" && i + 1 == argc) return UsageError("--config needs a path");
      options.config = arg == "--config" ? argv[++i] : std::string(arg.substr(9));
    } else if (arg == "--encoding" || arg.starts_with("--encoding=")) {
      if (arg == "--encoding" && i + 1 == argc) return UsageError("--encoding needs a name");
      const std::string_view name = arg == "--encoding" ? std::string_view(argv[++i]) : arg.substr(11);
      if (name == "shift_jis") {
        options.shift_jis = true;
      } else if (name == "utf-8") {
        options.shift_jis = false;
      } else {
        return UsageError("unknown encoding: " + std::string(name));
      }
    } else if (arg == "--reading" || arg.starts_with("--reading=")) {
      if (arg == "--reading" && i + 1 == argc) return UsageError("--reading needs a mode");
      const std::string_view name = arg == "--reading" ? std::string_view(argv[++i]) : arg.substr(10);
      Reading_mode mode;
      if (!Parse_reading_mode(name, mode)) return UsageError("unknown reading mode: " + std::string(name));
      options.reading = mode;
    } else if (arg == "--words" || arg.starts_with("--words=")) {
      if (arg == "--words" && i + 1 == argc) return UsageError("--words needs a file");
      options.words.emplace_back(arg == "--words" ? std::string_view(argv[++i]) : arg.substr(8));
    } else if (arg == "--help" || arg == "-h") {
      std::fwrite(kUsage.data(), 1, kUsage.size(), stdout);
      return kExitOk;
    } else if (arg == "--version") {
      std::printf("furigana %s\n", FURIGANA_VERSION);
      return kExitOk;
    } else {
      return UsageError("unknown option: " + std::string(arg));
    }
  }

  // The settings and the user's words come first: the dictionary is
  // loaded with the words.
  Cnfdata_read settings = Read_cnfdata(options.config);
  std::fwrite(settings.warning.data(), 1, settings.warning.size(), stderr);
  if (options.reading) settings.reading.Mode = *options.reading;
  if (!options.words.empty()) settings.reading.Words = options.words;
  if (!settings.reading.Words.empty()) {
    std::string report, error;
    bool unreadable = false;
    const std::vector<User_word> words = Read_all_words(settings.reading.Words, report, unreadable);
    std::fwrite(report.data(), 1, report.size(), stderr);
    // Words the user named on the command line must be there.
    if (unreadable && !options.words.empty()) return kExitUsage;
    if (!Use_user_words(words, error)) std::fprintf(stderr, "furigana: the words are not used: %s\n", error.c_str());
  }

  const Dictionary_status& dictionary = Prepare_dictionary();
  if (!dictionary.ready) {
    std::fprintf(stderr, "furigana: %s\n", dictionary.message.c_str());
    return kExitFailure;
  }

  std::string text;
  if (!ReadInput(options.files, text)) return kExitUsage;
  if (options.shift_jis) text = Sjis_to_utf8(text);

  Csv_table table = Open_csv();
  if (!table.error.empty()) {
    std::fprintf(stderr, "furigana: the built-in reading table is broken: %s\n", table.error.c_str());
    return kExitFailure;
  }
  const Csvlist csvdata = Make_csvlist(std::move(table.rows));
  const std::string out = options.html ? html_preview(text, csvdata, settings.reading)
                                       : Gokana(settings.config, text, csvdata, settings.reading);
  if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0) {
    std::fprintf(stderr, "furigana: cannot write the output: %s\n", std::strerror(errno));
    return kExitFailure;
  }
  return kExitOk;
}
