#include "furigana/cli.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "furigana/encoding.h"
#include "documents/epub.h"
#include "documents/markup.h"
#include "furigana/document_link.h"
#include "furigana/formats.h"
#include "furigana/input_kind.h"
#include "furigana/notation.h"
#include "furigana/options.h"
#include "furigana/output.h"
#include "furigana/page.h"
#include "furigana/pieces.h"
#include "furigana/progress.h"
#include "furigana/settings_file.h"
#include "furigana/stream.h"
#include "platform/big_block.h"
#include "platform/console.h"
#include "platform/file_name.h"
#include "platform/heap.h"
#include "platform/new_file.h"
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

constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;  // no dictionary, or output lost
constexpr int kExitUsage = 2;    // bad option or unreadable input

// An input from this size is read into large pages.
constexpr std::size_t kLargeInput = std::size_t{1} << 20;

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

// Appends all of `f` to `text`; false on a read error.
bool ReadAll(std::FILE* f, std::string& text) {
  // A file of known size is read straight into the text, in one piece;
  // a pipe, or whatever is past the size a growing file had, by blocks.
  const std::size_t known = File_size(f);
  if (known > 0) {
    const std::size_t at = text.size();
    text.resize(at + known);
    const std::size_t got = std::fread(text.data() + at, 1, known, f);
    text.resize(at + got);
    if (got < known) return !std::ferror(f);
  }
  char buffer[65536];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
  return !std::ferror(f);
}

// The bytes of the input: a large file alone read into a Big_block,
// anything else into a string.
struct Input_bytes {
  Big_block block;
  std::string owned;
  std::string_view text;
};

// Opens the input `name` ("-": standard input), has `read` read it and
// closes it; false, told on standard error, when it cannot be opened or
// read.
bool Read_from(const std::string& name, const std::function<bool(std::FILE*)>& read) {
  const bool is_stdin = name == "-";
  std::FILE* f = is_stdin ? stdin : Open_file(name, "rb");
  const std::string shown = is_stdin ? "standard input" : Quoted(name);
  if (f == nullptr) {
    std::fprintf(stderr, "furigana: cannot open %s: %s\n", shown.c_str(), std::strerror(errno));
    return false;
  }
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> closer(is_stdin ? nullptr : f, &std::fclose);
  const bool ok = read(f);
  const int error = errno;
  closer.reset();
  if (!ok) {
    std::fprintf(stderr, "furigana: cannot read %s: %s\n", shown.c_str(), std::strerror(error));
    return false;
  }
  return true;
}

bool ReadInput(const std::vector<std::string>& files, std::string& text) {
  static const std::vector<std::string> kStdin = {"-"};
  for (const std::string& name : files.empty() ? kStdin : files) {
    if (!Read_from(name, [&](std::FILE* f) { return ReadAll(f, text); })) return false;
  }
  return true;
}

// Reads all of `f` into `input`: a large file straight into large pages.
bool Read_large(std::FILE* f, Input_bytes& input) {
  const std::size_t known = File_size(f);
  if (known < kLargeInput) {
    const bool ok = ReadAll(f, input.owned);
    input.text = input.owned;
    return ok;
  }
  input.block = Big_block(known);
  const std::size_t got = std::fread(input.block.data(), 1, known, f);
  const int next = got == known ? std::fgetc(f) : EOF;
  if (got == known && next == EOF && !std::ferror(f)) {
    input.text = std::string_view(input.block.data(), got);
    return true;
  }
  // Shorter or longer than it was a moment ago: read on as any file.
  input.owned.assign(input.block.data(), got);
  input.block = Big_block();
  if (next != EOF) input.owned.push_back(static_cast<char>(next));
  const bool ok = !std::ferror(f) && ReadAll(f, input.owned);
  input.text = input.owned;
  return ok;
}

// ReadInput into `input`; one large file straight into large pages.
bool ReadInput(const std::vector<std::string>& files, Input_bytes& input) {
  if (files.size() > 1) {
    if (!ReadInput(files, input.owned)) return false;
    input.text = input.owned;
    return true;
  }
  return Read_from(files.empty() ? "-" : files[0], [&](std::FILE* f) { return Read_large(f, input); });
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

bool Is_document(std::optional<Input_kind> kind) { return kind && *kind != Input_kind::text; }

// Why the options do not go with the input's kind; empty when they do.
std::string Kind_problem(const Options& options, std::optional<Input_kind> kind) {
  if (!Is_document(kind)) {
    if (options.strip) return "--strip is for an HTML, XHTML or EPUB document (name its kind with --input)";
    if (options.rp) return "--rp is for an HTML, XHTML or EPUB document; for a text, use --format rp";
    return {};
  }
  const std::string shown(Kind_shown(*kind));
  if (options.files.size() > 1) return shown + " is read alone: give one file";
  const std::pair<bool, const char*> others[] = {
      {options.format.has_value(), "--format"},
      {options.from.has_value(), "--from"},
      {options.html, "--html"},
      {options.preview, "--preview"},
      {options.encoding != Encoding::utf8, "--encoding"},
      {options.output_encoding != Encoding::utf8, "--output-encoding"},
  };
  for (const auto& [given, name] : others) {
    if (given) {
      return std::string(name) + " does not go with " + shown +
             " (it comes back out as it came in, with ruby, in its own charset)";
    }
  }
  if (*kind == Input_kind::epub && !options.output && Stdout_is_terminal()) {
    return "an EPUB book is not written to a terminal: give -o FILE or redirect the output";
  }
  return {};
}

// Why the output file named with --output cannot be written; empty when
// it can. An input file is never written over, under whatever name.
std::string Output_problem(const Options& options) {
  if (!options.output) return {};
  const std::filesystem::path out = Path_from_utf8(*options.output);
  for (const std::string& file : options.files) {
    if (file == "-") continue;
    std::error_code ec;
    if (std::filesystem::equivalent(out, Path_from_utf8(file), ec)) {
      return "the output " + Quoted(*options.output) + " is the input file " + Quoted(file) + "; nothing written";
    }
  }
  return {};
}

// Writes the finished output to the file of --output, whole: the exit
// status.
int Write_output_file(const std::string& path, std::string_view bytes) {
  if (const int error = Write_new_file(path, bytes); error != 0) {
    std::fprintf(stderr, "furigana: cannot write %s: %s\n", Quoted(path).c_str(), std::strerror(error));
    return kExitFailure;
  }
  return kExitOk;
}

// A document in, the same kind of document out, to the file of --output
// or standard output as bytes: the exit status. `csvlist` is null when
// only the tool's readings are taken out (--strip).
int Run_document(const Options& options, Input_kind kind, std::string_view bytes, const Csvlist* csvlist,
                 const Reading& reading) {
  const std::string shown = options.files.empty() || options.files[0] == "-" ? "standard input"
                                                                               : Quoted(options.files[0]);
  if (kind != Input_kind::epub) {
    std::string_view what = Binary_signature(bytes);
    if (what.empty() && bytes.find('\0') != std::string_view::npos) what = "binary (it holds NUL bytes)";
    if (!what.empty()) {
      std::fprintf(stderr, "furigana: %s is not %s: it is %s\n", shown.c_str(), std::string(Kind_shown(kind)).c_str(),
                   std::string(what).c_str());
      return kExitUsage;
    }
  } else if (!options.output && Stdout_is_terminal()) {
    std::fputs("furigana: an EPUB book is not written to a terminal: give -o FILE or redirect the output\n", stderr);
    return kExitUsage;
  }
  std::string load_error;
  const Document_readers* readers = Load_document_readers(load_error);
  if (!readers) {
    std::fprintf(stderr, "furigana: cannot read %s: %s\n", std::string(Kind_shown(kind)).c_str(),
                 load_error.c_str());
    return kExitFailure;
  }
  Markup_settings settings;
  settings.csvlist = csvlist;
  settings.reading = reading;
  settings.parentheses = options.rp;
  settings.strip = options.strip;
  Keep_freed_memory();
  std::string out;
  std::string error;
  if (kind == Input_kind::epub) {
    Epub_result result = readers->annotate_epub(bytes, settings);
    out = std::move(result.book);
    error = std::move(result.error);
  } else {
    Markup_result result = readers->annotate_markup(bytes, kind == Input_kind::xhtml, settings);
    out = std::move(result.document);
    error = std::move(result.error);
  }
  if (!error.empty()) {
    std::fprintf(stderr, "furigana: %s: %s\n", shown.c_str(), error.c_str());
    return kExitUsage;
  }
  if (options.output) return Write_output_file(*options.output, out);
  // The document's own bytes, in its own charset, even to a console.
  Output output = Standard_output(Encoding::utf8, false);
  output.console = false;
  Write(output, out);
  return Finished(output);
}

int Run(int argc, char** argv) {
  Set_binary_stdio();
  Ignore_broken_pipe();
  std::vector<std::string_view> args(argv + 1, argv + argc);
  const Parsed_options parsed = Parse_options(args);
  if (!parsed.error.empty()) {
    std::fwrite(parsed.error.data(), 1, parsed.error.size(), stderr);
    return kExitUsage;
  }
  const Options& options = parsed.options;
  if (options.help) return Write_out(Help_text());
  if (options.version) return Write_out(std::string("furigana ") + FURIGANA_VERSION + "\n");
  std::fwrite(parsed.notes.data(), 1, parsed.notes.size(), stderr);
  if (options.jobs) Set_jobs(*options.jobs);

  // What the input is: a document's kind comes from --input or its name
  // (an EPUB's from its bytes too, once read).
  std::optional<Input_kind> kind = options.input;
  if (!kind && !options.files.empty()) kind = Kind_from_name(options.files[0]);
  for (const std::string& problem : {Kind_problem(options, kind), Output_problem(options)}) {
    if (problem.empty()) continue;
    std::fprintf(stderr, "furigana: %s\n", problem.c_str());
    return kExitUsage;
  }
  // Taking out the readings of an earlier run needs no dictionary.
  if (options.strip) {
    std::string bytes;
    if (!ReadInput(options.files, bytes)) return kExitUsage;
    return Run_document(options, *kind, bytes, nullptr, Reading{});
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
  if (options.known && !Known_files_readable(*options.known)) return kExitUsage;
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

  if (Is_document(kind)) {
    std::string bytes;
    if (!ReadInput(options.files, bytes)) return kExitUsage;
    return Run_document(options, *kind, bytes, &csvdata, reading);
  }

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

  Output output = Standard_output(options.output_encoding, options.html || options.preview);
  // With --output the bytes are kept and written whole at the end.
  std::string collected;
  if (options.output) output.collect = &collected;
  const auto finished = [&]() {
    const int status = Finished(output);
    if (status != kExitOk || !options.output) return status;
    return Write_output_file(*options.output, collected);
  };
  const auto plain_annotate = annotate_in(settings.config);
  const auto annotate = [&](std::string_view part) {
    return keep_given ? Annotate_given_by_chunks(part, given, plain_annotate) : plain_annotate(part);
  };
  // The chunks `annotate` does a line in, where a long text or a pipe may
  // be cut.
  const Line_chunk_ends chunk_ends = [&](std::string_view line) {
    return keep_given ? Given_chunk_ends(line, given) : Analyser_chunk_ends(line);
  };
  const bool plain = !options.html && !options.preview && !options.format;

  // A pipe is answered as it comes, line by line, when the markup is the
  // plain annotation of each line.
  const bool only_stdin = options.files.empty() || (options.files.size() == 1 && options.files[0] == "-");
  if (only_stdin && plain && Stdin_is_stream()) {
    Progress progress = Start_progress(!options.quiet, std::nullopt);
    std::string error;
    std::string_view binary;  // what the input begins as, when it is no text
    const bool ok = Annotate_stream(
        options.encoding, annotate, chunk_ends,
        [&](std::string_view head) {
          binary = Binary_signature(head);
          if (options.encoding != Encoding::utf8) return;
          const std::string hint = Encoding_hint(head);
          std::fwrite(hint.data(), 1, hint.size(), stderr);
        },
        [&](std::string&& out, std::uint64_t read) {
          Advance(progress, read);
          return binary.empty() && Write(output, out);
        },
        error);
    Finish(progress);
    if (!binary.empty()) {
      std::fprintf(stderr, "furigana: standard input is not a text: it is %s%s\n", std::string(binary).c_str(),
                   binary == "a ZIP archive" ? " (for an EPUB book, give --input epub)" : "");
      return kExitUsage;
    }
    if (!ok && !error.empty()) {
      std::fprintf(stderr, "furigana: %s\n", error.c_str());
      return kExitUsage;
    }
    return finished();
  }

  Input_bytes input;
  if (!ReadInput(options.files, input)) return kExitUsage;
  std::string_view text = input.text;
  if (!options.input && Looks_like_epub(text)) {
    if (const std::string problem = Kind_problem(options, Input_kind::epub); !problem.empty()) {
      std::fprintf(stderr, "furigana: %s\n", problem.c_str());
      return kExitUsage;
    }
    return Run_document(options, Input_kind::epub, text, &csvdata, reading);
  }
  if (const std::string_view binary = Binary_signature(text); !binary.empty()) {
    std::fprintf(stderr, "furigana: the input is not a text: it is %s\n", std::string(binary).c_str());
    return kExitUsage;
  }
  if (options.encoding != Encoding::utf8) {
    input.owned = Decode(text, options.encoding);
    input.block = Big_block();
    text = input.owned;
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
    Annotate_pieces(text, annotate, chunk_ends, [&](std::string&& piece, std::size_t done) {
      Advance(progress, done);
      if (!whole) return Write(output, piece);
      out.append(piece);
      return true;
    });
    Finish(progress);
    if (whole) Write(output, out);
    return finished();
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
  } else {
    out = Annotate_given(text, given, annotate_in(Format_markup(*options.format)));
  }
  Declare_charset(out, output);
  Write(output, out);
  return finished();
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
