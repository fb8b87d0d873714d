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

#include "furigana/formats.h"
#include "furigana/options.h"
#include "furigana/notation.h"
#include "furigana/page.h"
#include "furigana/stream.h"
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
#include "text/sjis.h"
#include "text/trim.h"
#include "text/utf8.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;  // no dictionary, or output lost
constexpr int kExitUsage = 2;    // bad option or unreadable input

// A file name as messages show it.
std::string Quoted(std::string_view name) {
  std::string quoted = "'";
  quoted.append(name).append("'");
  return quoted;
}

// Writes `text` to standard output; false when it could not.
bool Write_out(std::string_view text) {
  return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
}

// One line when text read as UTF-8 is not, but reads cleanly as Shift_JIS.
// A block of a stream may end inside a character: only its complete part
// is judged.
void Hint_encoding(std::string_view text) {
  if (text.size() > 3) {
    // Leave out a character that the end of the block may cut.
    std::size_t cut = text.size();
    for (std::size_t back = 1; back <= 3; ++back) {
      if (static_cast<unsigned char>(text[text.size() - back]) >= 0x80) cut = text.size() - back;
    }
    if (cut < text.size() && utf8::Is_valid(text.substr(0, cut)) && !utf8::Is_valid(text)) text = text.substr(0, cut);
  }
  if (!utf8::Is_valid(text) && Sjis_to_utf8(text).find("\uFFFD") == std::string::npos) {
    std::fputs("furigana: the input is not UTF-8 but reads as Shift_JIS; try --encoding shift_jis\n", stderr);
  }
}

// Why the settings file named with --config cannot be read; empty when it can.
std::string Settings_file_problem(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path file = Path_from_utf8(path);
  if (std::filesystem::is_directory(file, ec)) return "is a directory";
  if (!std::filesystem::exists(file, ec)) return "no such file";
  return {};
}

// Whether every file that --known names can be read; one line for the
// first that cannot. On the command line such a file stops the command,
// as a words file does; the settings file's Known goes on without it.
bool Known_files_readable(const std::string& known) {
  for (const Known_part& part : Parse_known_list(known, "", "--known").parts) {
    if (part.kind != Known_part::Kind::file) continue;
    if (const Whole_file file = Read_whole_file(part.path); !file.read) {
      std::fprintf(stderr, "furigana: --known: cannot read the known-kanji file %s: %s\n", Quoted(part.path).c_str(),
                   file.why.c_str());
      return false;
    }
  }
  return true;
}

// The title of the --html page: the first file's name without its folder,
// or the command's name for standard input.
std::string Page_title(const std::vector<std::string>& files) {
  if (files.empty() || files[0] == "-") return "furigana";
  const std::string name = Utf8_from_path(Path_from_utf8(files[0]).filename());
  return name.empty() ? files[0] : name;
}

// One line when a settings file is plainly UTF-8 with more than ASCII in
// it: settings files are Shift_JIS, so its markup would come out garbled.
void Warn_if_utf8_settings(const std::string& path) {
  const Whole_file file = Read_whole_file(path);
  if (!file.read) return;
  const std::string& bytes = file.bytes;
  bool ascii = true;
  for (const char c : bytes) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  if (!ascii && utf8::Is_valid(bytes)) {
    std::fprintf(stderr, "furigana: %s looks like UTF-8, but settings files are read as Shift_JIS\n",
                 Quoted(path).c_str());
  }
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

int Run(int argc, char** argv) {
  Set_binary_stdio();
  std::vector<std::string_view> args(argv + 1, argv + argc);
  const Parsed_options parsed = Parse_options(args);
  if (!parsed.error.empty()) {
    std::fwrite(parsed.error.data(), 1, parsed.error.size(), stderr);
    return kExitUsage;
  }
  const Options& options = parsed.options;
  if (options.help) return Write_out(Help_text()) ? kExitOk : kExitFailure;
  if (options.version) return Write_out(std::string("furigana ") + FURIGANA_VERSION + "\n") ? kExitOk : kExitFailure;
  if (options.jobs) Set_jobs(*options.jobs);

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
  if (options.known && !Known_files_readable(*options.known)) return kExitUsage;
  Warn_if_utf8_settings(options.config);
  Cnfdata_read settings = Read_cnfdata(options.config);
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

  // Readings the text already gives are kept, or, with --from, written in
  // the output's markup; the rest is annotated. The standard readings in
  // the settings file's markup, without --from, are the server's output
  // byte for byte.
  const auto annotate_in = [&](const Config& markup) {
    return [&csvdata, &reading, markup](std::string_view part) { return Gokana(markup, part, csvdata, reading); };
  };
  Given_notations given{options.format ? Format_notation(*options.format) : Markup_notation(settings.config), {}};
  if (options.from) given.from = Format_notation(*options.from);
  const bool keep_given = options.format || options.from || reading.Mode != Reading_mode::standard;

  // A pipe is answered as it comes, line by line, when the markup is the
  // plain annotation of each line.
  const bool only_stdin = options.files.empty() || (options.files.size() == 1 && options.files[0] == "-");
  if (only_stdin && !options.html && !options.preview && !options.format && Stdin_is_stream()) {
    std::string error;
    const bool ok = Annotate_stream(
        stdout, options.shift_jis,
        [&](std::string_view part) {
          const auto annotate = annotate_in(settings.config);
          return keep_given ? Annotate_given_by_chunks(part, given, annotate) : annotate(part);
        },
        [&](std::string_view head) {
          if (!options.shift_jis) Hint_encoding(head);
        },
        error);
    if (!ok) {
      std::fprintf(stderr, "furigana: %s\n", error.c_str());
      return error.starts_with("cannot read") ? kExitUsage : kExitFailure;
    }
    return kExitOk;
  }

  std::string text;
  if (!ReadInput(options.files, text)) return kExitUsage;
  if (options.shift_jis) {
    text = Sjis_to_utf8(text);
  } else {
    Hint_encoding(text);
  }

  std::string out;
  if (options.html && options.from) {
    out = Html_page(
        text,
        [&](std::string_view whole, const Config& markup) {
          return Annotate_given(whole, Given_notations{Markup_notation(markup), given.from}, annotate_in(markup));
        },
        Page_title(options.files));
  } else if (options.html) {
    out = Html_page(text, csvdata, reading, Page_title(options.files));
  } else if (options.preview) {
    out = html_preview(text, csvdata, reading);
  } else if (options.format) {
    out = Annotate_given(text, given, annotate_in(Format_markup(*options.format)));
  } else if (keep_given) {
    out = Annotate_given_by_chunks(text, given, annotate_in(settings.config));
  } else {
    out = Gokana(settings.config, text, csvdata, reading);
  }
  if (!Write_out(out)) {
    std::fprintf(stderr, "furigana: cannot write the output: %s\n", std::strerror(errno));
    return kExitFailure;
  }
  return kExitOk;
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
