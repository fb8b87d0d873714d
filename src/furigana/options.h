#pragma once
// The command's options, in one table: the command line is parsed from
// it, and --help, the nearest name offered for a mistyped option, the
// options that cannot go together, the manual page and the shell
// completion are all made from it (option_docs.h). An option is one entry
// of Option_table() in options.cpp: its name, its value's name, its help,
// what completes its value and what it does to Options.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "furigana/encoding.h"
#include "furigana/formats.h"
#include "furigana/input_kind.h"
#include "sub/reading.h"

// What the command line asks for.
struct Options {
  bool html = false;     // a page for a browser
  bool preview = false;  // the server's preview document
  std::optional<Format> format;
  std::optional<Format> from;  // --from: the notation of the readings the text gives
  std::optional<Input_kind> input;    // --input: else from the file's name, or an EPUB's bytes
  std::optional<std::string> output;  // --output (-o): the file written instead of standard output
  bool strip = false;                 // --strip: only take out the readings this tool put in a document
  bool rp = false;                    // --rp: <rp> around the readings put in a document
  Encoding encoding = Encoding::utf8;         // of the input
  Encoding output_encoding = Encoding::utf8;  // of the output's bytes
  bool quiet = false;                         // no progress line
  std::string config = "config.ini";  // read as the server reads it: missing means defaults
  bool config_given = false;          // --config: then it must be there
  std::optional<Reading_mode> reading;    // --reading, over the settings file
  std::vector<std::string> words;         // --words, over the settings file
  std::optional<std::string> known;       // --known, over the settings file
  std::optional<std::string> dictionary;  // --dictionary, over the settings file
  std::optional<unsigned> jobs;           // --jobs, at most kMaxJobs
  bool help = false;                      // --help: show the help, do nothing else
  bool version = false;                   // --version
  std::vector<std::string> files;
};

// What completes an option's value in the shell.
enum class Complete {
  nothing,          // a value of the user's own (--known, --jobs)
  values,           // one of Command_option::values
  files,            // a file name
  values_or_folders,  // one of the values, or a folder
};

// What becomes of an option's value: refused, with why in one line (with
// `try_help`, the line that points to --help follows it), or taken, maybe
// with a line to tell on standard error (a value taken as another).
struct Option_answer {
  std::string message;  // why it is refused, without "furigana: "; empty: the value is taken
  bool try_help = false;
  std::string note;  // for a value taken: a line to tell, without "furigana: "; usually empty
};

struct Command_option {
  std::string_view name;        // "--format"
  std::string_view alias;       // another name ("-h"), or empty
  std::string_view value_name;  // "NAME"; empty for an option without a value
  std::string_view help;        // its lines in --help, separated by '\n'
  std::string_view missing;     // the message when the value is missing
  Complete complete = Complete::nothing;
  std::vector<std::string> values;  // the values completion offers, in order
  // Takes the option's value (empty for an option without one) into
  // `options`.
  Option_answer (*apply)(Options& options, std::string_view value) = nullptr;
};

// Two options that cannot be given together.
struct Option_conflict {
  std::string_view first;
  std::string_view second;
};

// Every option of the command, in the order --help shows them.
const std::vector<Command_option>& Option_table();

// The pairs of options that cannot be given together.
const std::vector<Option_conflict>& Option_conflicts();

// The help's lines before and after the options.
inline constexpr std::string_view kHelpHead =
    "Usage: furigana [OPTION]... [FILE]...\n"
    "Adds hiragana readings (furigana) to the Japanese words of a text.\n"
    "Reads the FILEs one after the other as one text (standard input when\n"
    "there are none, or for a FILE named -) and writes the annotated text\n"
    "in UTF-8, marked up as config.ini in the working directory says\n"
    "(HTML ruby when there is none).\n";
inline constexpr std::string_view kHelpExample = "echo '漢字を食べる' | furigana --format aozora";

// What --help writes.
std::string Help_text();

// The command line parsed. `error` holds the lines for standard error of
// a command line that is refused (status 2); then `options` is not to be
// used. `notes` holds those of a command line that is taken, but not
// quite as given (--jobs 64 is 16 threads).
struct Parsed_options {
  Options options;
  std::string error;  // every line starts with "furigana: " or is the --help pointer
  std::string notes;  // every line starts with "furigana: "
};

Parsed_options Parse_options(const std::vector<std::string_view>& args);

// The option whose name is nearest to `typed` ("--fromat", "--form=x"):
// the same name but for one or two letters (or two letters swapped), or
// the one option whose name starts with it. Empty when none is near.
std::string_view Nearest_option(std::string_view typed);

