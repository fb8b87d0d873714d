#include "furigana/cli.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "furigana/encoding.h"
#include "furigana/formats.h"
#include "furigana/output.h"
#include "furigana/page.h"
#include "furigana/pieces.h"
#include "furigana/progress.h"
#include "furigana/settings_file.h"
#include "furigana/stream.h"
#include "platform/console.h"
#include "platform/file_name.h"
#include "platform/stdio.h"
#include "prepare/prepare.h"
#include "settings/cnfdata.h"
#include "settings/known_list.h"
#include "sub/analysis/jobs.h"
#include "sub/analysis/segmentation.h"
#include "sub/config.h"
#include "sub/gcsv/open_csv.h"
#include "sub/output/gokana.h"
#include "sub/output/preview.h"
#include "text/trim.h"

namespace {

constexpr std::string_view kUsage =
    "Usage: furigana [OPTION]... [FILE]...\n"
    "Adds hiragana readings (furigana) to the Japanese words of a text.\n"
    "Reads the FILEs one after the other as one text (standard input when\n"
    "there are none, or for a FILE named -) and writes the annotated text\n"
    "in UTF-8, marked up as config.ini in the working directory says\n"
    "(HTML ruby when there is none).\n"
    "\n"
    "  --format NAME      markup: ruby (default), rp, aozora, brackets or parens;\n"
    "                     text that already has readings in it is kept as it is\n"
    "  --html             write an HTML page that a browser shows\n"
    "  --preview          write the server's preview document\n"
    "  --config PATH      take the markup from PATH instead of config.ini\n"
    "  --encoding NAME    the input's encoding: utf-8 (default), shift_jis or euc-jp\n"
    "  --output-encoding NAME  the output's: utf-8 (default) or shift_jis\n"
    "  --reading MODE     improved (default) or standard (the server's default)\n"
    "                     readings; overrides the settings' [reading] Mode,\n"
    "                     where Mode=standard gives the standard ones too\n"
    "  --words FILE       readings of your own words, one \"surface<TAB>reading\"\n"
    "                     a line (repeatable); overrides [reading] Words\n"
    "  --known LIST       leave out readings of kanji you know: grade:N (1-6),\n"
    "                     joyo, file:PATH, joined by commas; overrides\n"
    "                     [reading] Known\n"
    "  --dictionary NAME  ipadic (default), unidic (better for literature; Debian's\n"
    "                     unidic-mecab), both, or a MeCab dictionary folder;\n"
    "                     improved readings only; overrides [reading] Dictionary\n"
    "  --jobs N           threads for a long text (default: one per core;\n"
    "                     1: the text is done on one thread)\n"
    "  --quiet            no progress line for a long input on a terminal\n"
    "  --help             show this help and exit\n"
    "  --version          show the version and exit\n"
    "\n"
    "Example: echo '漢字を食べる' | furigana --format aozora\n";

constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;  // no dictionary, or output lost
constexpr int kExitUsage = 2;    // bad option or unreadable input

struct Options {
  bool html = false;     // a page for a browser
  bool preview = false;  // the server's preview document
  std::optional<Format> format;
  Encoding encoding = Encoding::utf8;         // of the input
  Encoding output_encoding = Encoding::utf8;  // of the output's bytes
  bool quiet = false;                         // no progress line
  std::string config = "config.ini";  // read as the server reads it: missing means defaults
  bool config_given = false;          // --config: then it must be there
  std::optional<Reading_mode> reading;  // --reading, over the settings file
  std::vector<std::string> words;       // --words, over the settings file
  std::optional<std::string> known;     // --known, over the settings file
  std::optional<std::string> dictionary;  // --dictionary, over the settings file
  std::vector<std::string> files;
};

int UsageError(const std::string& message) {
  std::fprintf(stderr, "furigana: %s\n", message.c_str());
  std::fwrite(kUsage.data(), 1, kUsage.size(), stderr);
  return kExitUsage;
}

// A file name as messages show it.
std::string Quoted(std::string_view name) {
  std::string quoted = "'";
  quoted.append(name).append("'");
  return quoted;
}

// Writes `text` (help, version) to standard output: the exit status. A
// reader that went away (`furigana --help | head -1`) is no failure.
int Write_out(std::string_view text) {
  Output output = Standard_output(Encoding::utf8, false);
  return Write(output, text) || output.closed ? kExitOk : kExitFailure;
}

// Why the settings file named with --config cannot be read; empty when it can.
std::string Settings_file_problem(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path file = Path_from_utf8(path);
  if (std::filesystem::is_directory(file, ec)) return "is a directory";
  if (!std::filesystem::exists(file, ec)) return "no such file";
  return {};
}

// The text annotated in `format`, passing through the spans that already
// carry readings in it.
std::string Annotate_format(std::string_view text, Format format, const Csvlist& csvdata, const Reading& readmode) {
  const Config markup = Format_markup(format);
  std::string out;
  std::size_t at = 0;
  for (const auto& [begin, end] : Annotated_spans(text, format)) {
    out.append(Gokana(markup, text.substr(at, begin - at), csvdata, readmode));
    out.append(text.substr(begin, end - begin));
    at = end;
  }
  out.append(Gokana(markup, text.substr(at), csvdata, readmode));
  return out;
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
    std::FILE* f = is_stdin ? stdin : Open_file(name, "rb");
    const std::string shown = is_stdin ? "standard input" : Quoted(name);
    if (f == nullptr) {
      std::fprintf(stderr, "furigana: cannot open %s: %s\n", shown.c_str(), std::strerror(errno));
      return false;
    }
    const bool ok = ReadAll(f, text);
    const int error = errno;
    if (!is_stdin) std::fclose(f);
    if (!ok) {
      std::fprintf(stderr, "furigana: cannot read %s: %s\n", shown.c_str(), std::strerror(error));
      return false;
    }
  }
  return true;
}

// The exit status once the text is written: 0 also when the reader went
// away before the end; the characters Shift_JIS could not hold are told.
int Finished(const Output& output) {
  const std::string warning = Unmapped_warning(output);
  std::fwrite(warning.data(), 1, warning.size(), stderr);
  if (output.error != 0) {
    std::fprintf(stderr, "furigana: cannot write the output: %s\n", std::strerror(output.error));
    return kExitFailure;
  }
  return kExitOk;
}

int Run(int argc, char** argv) {
  Set_binary_stdio();
  Ignore_broken_pipe();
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
    } else if (arg == "--preview") {
      options.preview = true;
    } else if (arg == "--format" || arg.starts_with("--format=")) {
      if (arg == "--format" && i + 1 == argc) return UsageError("--format needs a name");
      const std::string_view name = arg == "--format" ? std::string_view(argv[++i]) : arg.substr(9);
      options.format = Parse_format(name);
      if (!options.format) {
        std::fprintf(stderr, "furigana: unknown format '%.*s' (formats: %.*s)\n", static_cast<int>(name.size()),
                     name.data(), static_cast<int>(Format_names().size()), Format_names().data());
        return kExitUsage;
      }
    } else if (arg == "--config" || arg.starts_with("--config=")) {
      if (arg == "--config" && i + 1 == argc) return UsageError("--config needs a path");
      options.config = arg == "--config" ? argv[++i] : std::string(arg.substr(9));
      options.config_given = true;
    } else if (arg == "--encoding" || arg.starts_with("--encoding=")) {
      if (arg == "--encoding" && i + 1 == argc) return UsageError("--encoding needs a name");
      const std::string_view name = arg == "--encoding" ? std::string_view(argv[++i]) : arg.substr(11);
      const std::optional<Encoding> encoding = Parse_encoding(name);
      if (!encoding) {
        std::fprintf(stderr, "furigana: unknown encoding '%.*s' (encodings: %.*s)\n", static_cast<int>(name.size()),
                     name.data(), static_cast<int>(kInputEncodingNames.size()), kInputEncodingNames.data());
        return kExitUsage;
      }
      options.encoding = *encoding;
    } else if (arg == "--output-encoding" || arg.starts_with("--output-encoding=")) {
      if (arg == "--output-encoding" && i + 1 == argc) return UsageError("--output-encoding needs a name");
      const std::string_view name = arg == "--output-encoding" ? std::string_view(argv[++i]) : arg.substr(18);
      const std::optional<Encoding> encoding = Parse_output_encoding(name);
      if (!encoding) {
        std::fprintf(stderr, "furigana: unknown output encoding '%.*s' (encodings: utf-8, shift_jis)\n",
                     static_cast<int>(name.size()), name.data());
        return kExitUsage;
      }
      options.output_encoding = *encoding;
    } else if (arg == "--quiet") {
      options.quiet = true;
    } else if (arg == "--reading" || arg.starts_with("--reading=")) {
      if (arg == "--reading" && i + 1 == argc) return UsageError("--reading needs a mode");
      const std::string_view name = arg == "--reading" ? std::string_view(argv[++i]) : arg.substr(10);
      Reading_mode mode;
      if (!Parse_reading_mode(name, mode)) return UsageError("unknown reading mode: " + std::string(name));
      options.reading = mode;
    } else if (arg == "--words" || arg.starts_with("--words=")) {
      if (arg == "--words" && i + 1 == argc) return UsageError("--words needs a file");
      options.words.emplace_back(arg == "--words" ? std::string_view(argv[++i]) : arg.substr(8));
    } else if (arg == "--known" || arg.starts_with("--known=")) {
      if (arg == "--known" && i + 1 == argc) return UsageError("--known needs a value");
      options.known = std::string(arg == "--known" ? std::string_view(argv[++i]) : arg.substr(8));
    } else if (arg == "--dictionary" || arg.starts_with("--dictionary=")) {
      if (arg == "--dictionary" && i + 1 == argc) return UsageError("--dictionary needs a name or a folder");
      options.dictionary = std::string(arg == "--dictionary" ? std::string_view(argv[++i]) : arg.substr(13));
      if (options.dictionary->empty()) return UsageError("--dictionary needs a name or a folder");
    } else if (arg == "--jobs" || arg.starts_with("--jobs=")) {
      if (arg == "--jobs" && i + 1 == argc) return UsageError("--jobs needs a number");
      const std::string value(arg == "--jobs" ? std::string_view(argv[++i]) : arg.substr(7));
      char* end = nullptr;
      const unsigned long jobs = std::strtoul(value.c_str(), &end, 10);
      if (value.empty() || *end != '\0' || jobs == 0 || value[0] == '-') {
        return UsageError("--jobs needs a number of threads, 1 or more: " + value);
      }
      Set_jobs(static_cast<unsigned>(std::min<unsigned long>(jobs, kMaxJobs)));
    } else if (arg == "--help" || arg == "-h") {
      return Write_out(kUsage);
    } else if (arg == "--version") {
      return Write_out(std::string("furigana ") + FURIGANA_VERSION + "\n");
    } else {
      return UsageError("unknown option: " + std::string(arg));
    }
  }

  // The settings and the user's words come first: the dictionary is
  // loaded with the words. A settings file named on the command line must
  // be there; config.ini in the working directory may be missing.
  if (options.config_given) {
    if (const std::string problem = Settings_file_problem(options.config); !problem.empty()) {
      std::fprintf(stderr, "furigana: cannot read the settings file %s: %s\n", Quoted(options.config).c_str(),
                   problem.c_str());
      return kExitUsage;
    }
  }
  std::string settings_note;
  Cnfdata_read settings = Read_command_settings(options.config, settings_note);
  std::fwrite(settings_note.data(), 1, settings_note.size(), stderr);
  std::fwrite(settings.warning.data(), 1, settings.warning.size(), stderr);
  // The options over the settings file's: --words and --known relative to
  // the working directory, and words named with --words must be there.
  // The command's own default is the improved readings; a settings file
  // that names a mode (Mode=standard, as the server reads it) keeps it.
  if (options.reading) {
    settings.reading.mode = *options.reading;
  } else if (!settings.reading.mode_given) {
    settings.reading.mode = Reading_mode::improved;
  }
  if (!options.words.empty()) {
    settings.reading.words = options.words;
    settings.reading.words_must_be_read = true;
  }
  if (options.known) settings.reading.known = Parse_known_list(*options.known, "", "--known");
  // A dictionary the command is asked for, on its command line or in its
  // settings, must be there: the command has no other way on.
  if (options.dictionary) {
    const std::string& d = *options.dictionary;
    settings.reading.dictionary = Dictionary_named(d) ? d : Resolve_path(d, "");
  }
  settings.reading.dictionary_must_be_used = true;
  const Prepared_reading prepared = Prepare_reading(settings.reading, "furigana", [](std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  });
  if (prepared.fatal) return kExitUsage;
  const Reading& reading = prepared.reading;

  const Dictionary_status& dictionary = Prepare_dictionary();
  if (!dictionary.ready) {
    std::fprintf(stderr, "furigana: %s\n", dictionary.message.c_str());
    return kExitFailure;
  }

  Csv_table table = Open_csv();
  if (!table.error.empty()) {
    std::fprintf(stderr, "furigana: the built-in reading table is broken: %s\n", table.error.c_str());
    return kExitFailure;
  }
  const Csvlist csvdata = Make_csvlist(std::move(table.rows));

  Output output = Standard_output(options.output_encoding, options.html || options.preview);
  const auto annotate = [&](std::string_view part) { return Gokana(settings.config, part, csvdata, reading); };
  const bool plain = !options.html && !options.preview && !options.format;

  // A pipe is answered as it comes, line by line, when the markup is the
  // plain annotation of each line.
  const bool only_stdin = options.files.empty() || (options.files.size() == 1 && options.files[0] == "-");
  if (only_stdin && plain && Stdin_is_stream()) {
    Progress progress = Start_progress(!options.quiet, std::nullopt);
    std::string error;
    const bool ok = Annotate_stream(
        options.encoding, annotate,
        [&](std::string_view head) {
          if (options.encoding != Encoding::utf8) return;
          const std::string hint = Encoding_hint(head);
          std::fwrite(hint.data(), 1, hint.size(), stderr);
        },
        [&](std::string&& out, std::uint64_t read) {
          Advance(progress, read);
          return Write(output, out);
        },
        error);
    Finish(progress);
    if (!ok && !error.empty()) {
      std::fprintf(stderr, "furigana: %s\n", error.c_str());
      return kExitUsage;
    }
    return Finished(output);
  }

  std::string text;
  if (!ReadInput(options.files, text)) return kExitUsage;
  if (options.encoding != Encoding::utf8) {
    text = Decode(text, options.encoding);
  } else {
    const std::string hint = Encoding_hint(text);
    std::fwrite(hint.data(), 1, hint.size(), stderr);
  }

  if (plain) {
    // Written piece by piece as it is done, so that a reader who has seen
    // enough (`| head`) ends the work; to a file on disk, whole or not at
    // all, as a failure half-way (memory) leaves no half a file.
    const bool whole = Stdout_is_file();
    std::string out;
    Progress progress = Start_progress(!options.quiet, text.size());
    Annotate_pieces(text, annotate, [&](std::string&& piece, std::size_t done) {
      Advance(progress, done);
      if (!whole) return Write(output, piece);
      out.append(piece);
      return true;
    });
    Finish(progress);
    if (whole) Write(output, out);
    return Finished(output);
  }

  std::string out;
  if (options.html) {
    out = Html_page(text, csvdata, reading);
  } else if (options.preview) {
    out = html_preview(text, csvdata, reading);
  } else {
    out = Annotate_format(text, *options.format, csvdata, reading);
  }
  Declare_charset(out, output);
  Write(output, out);
  return Finished(output);
}

}  // namespace

int Run_furigana(int argc, char** argv) {
  // Memory that runs out (or any other failure) while the text is read or
  // annotated ends the command with one line: the text is written whole
  // or not at all (through a pipe, the parts answered before it stay).
  try {
    return Run(argc, argv);
  } catch (const std::bad_alloc&) {
    std::fputs("furigana: cannot annotate the text: out of memory\n", stderr);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "furigana: cannot annotate the text: %s\n", e.what());
  }
  return kExitFailure;
}
