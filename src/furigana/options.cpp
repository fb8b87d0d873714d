/*
 * Builds the table of the command's options and turns a command line into Options through it.
 * Make_table() runs once, on the first call of Option_table(); an entry carries a function that
 * checks one value and writes it into Options. Parse_options() walks the arguments, finds the
 * entry, gets the value and calls that function, stopping at the first refusal; pairs that exclude
 * each other are checked after the last argument. Help_text() and Nearest_option() read the same
 * table, so they follow a new entry by themselves.
 */
#include "furigana/options.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <system_error>

#include "furigana/notation.h"
#include "settings/cnfdata.h"
#include "settings/known_list.h"
#include "sub/analysis/jobs.h"
#include "text/trim.h"

namespace {

// "a, b, c" as {"a", "b", "c"}.
std::vector<std::string> Split_names(std::string_view list) {
  // The loop cuts one name off the front at a time. A comma at the very end adds no empty name,
  // since the list is then used up, but two commas in a row do.
  std::vector<std::string> names;
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    names.emplace_back(Trim(list.substr(0, comma), " "));
    // With no comma left the whole rest goes. npos + 1 would wrap round to 0, remove nothing and
    // keep the loop running for good.
    list.remove_prefix(comma == std::string_view::npos ? list.size() : comma + 1);
  }
  return names;
}

Option_answer Ok() { return {}; }
Option_answer Refused(std::string message, bool try_help = false) { return {std::move(message), try_help, {}}; }
Option_answer Taken_with_note(std::string note) { return {{}, false, std::move(note)}; }

// The entries are filled by position, in the order of the fields of Command_option. The functions
// capture nothing, because apply is a plain function pointer. Names must start with two dashes, as
// Nearest_option() cuts off two characters, and the order here is the order of the help.
std::vector<Command_option> Make_table() {
  std::vector<Command_option> table;
  table.push_back({"--format", "", "NAME",
                   "markup: ruby (default), rp, aozora, brackets or parens;\n"
                   "readings already in the text in that markup are kept",
                   "--format needs a name", Complete::values, Split_names(Format_names()),
                   [](Options& o, std::string_view value) {
                     // A refused name leaves format empty, but Parse_options() then returns with
                     // an error. When the option is repeated, the later value replaces the earlier
                     // one.
                     o.format = Parse_format(value);
                     if (o.format) return Ok();
                     return Refused("unknown format '" + std::string(value) + "' (formats: " +
                                    std::string(Format_names()) + ")");
                   }});
  table.push_back({"--from", "", "NAME",
                   "take the readings written in the text in aozora, ruby,\n"
                   "parens or brackets notation as given, and write them\n"
                   "in the output's markup",
                   "--from needs a name", Complete::values, Split_names(From_names()),
                   [](Options& o, std::string_view value) {
                     o.from = Parse_from(value);
                     if (o.from) return Ok();
                     return Refused("unknown notation '" + std::string(value) + "' (notations: " +
                                    std::string(From_names()) + ")");
                   }});
  table.push_back({"--html", "", "", "write an HTML page that a browser shows", "", Complete::nothing, {},
                   [](Options& o, std::string_view) {
                     o.html = true;
                     return Ok();
                   }});
  table.push_back({"--preview", "", "", "write the server's preview document", "", Complete::nothing, {},
                   [](Options& o, std::string_view) {
                     o.preview = true;
                     return Ok();
                   }});
  table.push_back({"--input", "", "KIND",
                   "what the input is: text, html, xhtml or epub (default:\n"
                   "from the file's name, .html, .htm, .xhtml, .epub; an\n"
                   "EPUB also by its bytes); a document comes back out as\n"
                   "the same kind, with ruby in the text a reader sees",
                   "--input needs a kind", Complete::values, Split_names(kInputKindNames),
                   [](Options& o, std::string_view value) {
                     o.input = Parse_input_kind(value);
                     if (o.input) return Ok();
                     return Refused("unknown input kind '" + std::string(value) + "' (kinds: " +
                                    std::string(kInputKindNames) + ")");
                   }});
  table.push_back({"--output", "-o", "PATH",
                   "write to PATH instead of standard output (-o PATH);\n"
                   "never over an input file",
                   "--output needs a path", Complete::files, {},
                   [](Options& o, std::string_view value) {
                     // "--output=" with nothing after the sign arrives here as an empty value;
                     // Parse_options() reports a value as missing just when the option ends the
                     // line without '='.
                     if (value.empty()) return Refused("--output needs a path", true);
                     o.output = std::string(value);
                     return Ok();
                   }});
  table.push_back({"--strip", "", "", "take out of a document the readings an earlier run put\nin, and nothing else",
                   "", Complete::nothing, {},
                   [](Options& o, std::string_view) {
                     o.strip = true;
                     return Ok();
                   }});
  table.push_back({"--rp", "", "", "put <rp> parentheses around the readings of a document", "", Complete::nothing,
                   {},
                   [](Options& o, std::string_view) {
                     o.rp = true;
                     return Ok();
                   }});
  table.push_back({"--config", "", "PATH", "take the markup from PATH instead of config.ini", "--config needs a path",
                   Complete::files, {},
                   [](Options& o, std::string_view value) {
                     o.config = std::string(value);
                     o.config_given = true;
                     return Ok();
                   }});
  table.push_back({"--encoding", "", "NAME", "the input's encoding: utf-8 (default), shift_jis or euc-jp",
                   "--encoding needs a name", Complete::values, Split_names(kInputEncodingNames),
                   [](Options& o, std::string_view value) {
                     const std::optional<Encoding> encoding = Parse_encoding(value);
                     if (!encoding) {
                       return Refused("unknown encoding '" + std::string(value) + "' (encodings: " +
                                      std::string(kInputEncodingNames) + ")");
                     }
                     o.encoding = *encoding;
                     return Ok();
                   }});
  table.push_back({"--output-encoding", "", "NAME", "the output's encoding: utf-8 (default) or shift_jis",
                   "--output-encoding needs a name", Complete::values, {"utf-8", "shift_jis"},
                   [](Options& o, std::string_view value) {
                     const std::optional<Encoding> encoding = Parse_output_encoding(value);
                     if (!encoding) {
                       return Refused("unknown output encoding '" + std::string(value) +
                                      "' (encodings: utf-8, shift_jis)");
                     }
                     o.output_encoding = *encoding;
                     return Ok();
                   }});
  table.push_back({"--reading", "", "MODE",
                   "improved (default) or standard (the server's default)\n"
                   "readings; overrides the settings' [reading] Mode,\n"
                   "where Mode=standard gives the standard ones too",
                   "--reading needs a mode", Complete::values, {"improved", "standard"},
                   [](Options& o, std::string_view value) {
                     Reading_mode mode;
                     if (!Parse_reading_mode(value, mode)) {
                       return Refused("unknown reading mode: " + std::string(value), true);
                     }
                     o.reading = mode;
                     return Ok();
                   }});
  table.push_back({"--words", "", "FILE",
                   "readings of your own words, one \"surface<TAB>reading\"\n"
                   "a line (repeatable); overrides [reading] Words",
                   "--words needs a file", Complete::files, {},
                   [](Options& o, std::string_view value) {
                     // Added to the list, where a repeated --known replaces: --words a --words b
                     // keeps both files, in that order.
                     o.words.emplace_back(value);
                     return Ok();
                   }});
  table.push_back({"--known", "", "LIST",
                   "leave out readings of kanji you know: grade:N (1-6),\n"
                   "joyo, file:PATH, joined by commas; overrides\n"
                   "[reading] Known",
                   "--known needs a value", Complete::nothing, {},
                   [](Options& o, std::string_view value) {
                     // Every part must be one: on the command line a bad
                     // part is a mistake to correct, not one to go past.
                     for (const Known_part& part : Parse_known_list(value, "", "--known").parts) {
                       if (part.kind == Known_part::Kind::bad) return Refused("--known: " + part.problem);
                     }
                     // The parsed parts served for the check alone; what is kept is the list as
                     // typed.
                     o.known = std::string(value);
                     return Ok();
                   }});
  table.push_back({"--dictionary", "", "NAME",
                   "ipadic (default), unidic (better for literature; Debian's\n"
                   "unidic-mecab), both, or a MeCab dictionary folder;\n"
                   "improved readings only; overrides [reading] Dictionary",
                   "--dictionary needs a name or a folder", Complete::values_or_folders, {"ipadic", "unidic", "both"},
                   [](Options& o, std::string_view value) {
                     if (value.empty()) return Refused("--dictionary needs a name or a folder", true);
                     o.dictionary = std::string(value);
                     return Ok();
                   }});
  table.push_back({"--jobs", "", "N",
                   "threads for a long text (default: one per core;\n"
                   "1: the text is done on one thread)",
                   "--jobs needs a number", Complete::nothing, {},
                   [](Options& o, std::string_view value) {
                     // Digits alone: no sign, no blank, nothing after them.
                     const bool digits =
                         !value.empty() && value.find_first_not_of("0123456789") == std::string_view::npos;
                     // 64 bits, so that a number far beyond kMaxJobs, and even beyond unsigned,
                     // can still be read and cut down below. It stays 0 when there are no plain
                     // digits to read.
                     std::uint64_t jobs = 0;
                     // After the digits test, from_chars can fail just by overflow:
                     // 18446744073709551615 is still read, 18446744073709551616 is refused here.
                     if (digits && std::from_chars(value.data(), value.data() + value.size(), jobs).ec != std::errc()) {
                       return Refused("--jobs " + std::string(value) + " is too large a number (at most " +
                                          std::to_string(kMaxJobs) + " threads are used)",
                                      true);
                     }
                     // Catches the empty value, "-2" and "4x", and also "0" or "00", which are
                     // digits but ask for no thread.
                     if (!digits || jobs == 0) {
                       return Refused("--jobs needs a number of threads, 1 or more: " + std::string(value), true);
                     }
                     if (jobs > kMaxJobs) {
                       o.jobs = kMaxJobs;
                       return Taken_with_note("--jobs " + std::string(value) + " is more than " +
                                              std::to_string(kMaxJobs) + ", the most threads used: using " +
                                              std::to_string(kMaxJobs));
                     }
                     o.jobs = static_cast<unsigned>(jobs);
                     return Ok();
                   }});
  table.push_back({"--quiet", "", "", "no progress line for a long input on a terminal", "", Complete::nothing, {},
                   [](Options& o, std::string_view) {
                     o.quiet = true;
                     return Ok();
                   }});
  table.push_back({"--help", "-h", "", "show this help and exit", "", Complete::nothing, {},
                   [](Options& o, std::string_view) {
                     o.help = true;
                     return Ok();
                   }});
  table.push_back({"--version", "", "", "show the version and exit", "", Complete::nothing, {},
                   [](Options& o, std::string_view) {
                     o.version = true;
                     return Ok();
                   }});
  return table;
}

// The lines of a refused command line.
std::string Usage_error(std::string_view message) {
  std::string lines = "furigana: ";
  lines.append(message).append("\nTry 'furigana --help'.\n");
  return lines;
}

// The edit distance of `a` and `b` where swapping two neighbouring
// characters counts one (optimal string alignment).
std::size_t Distance(std::string_view a, std::string_view b) {
  // d[i][j] is the distance of the first i bytes of a and the first j bytes of b, so the answer
  // stands in the last corner. The table is kept whole, because a swap looks back two rows. Bytes
  // are compared, not characters: a letter beyond ASCII counts as several.
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
      // "fromat" and "format": at i = 3, j = 3 the letters "ro" face "or", so d[1][1] + 1 = 1
      // replaces the 2 that two replacements cost, and the whole distance is 1.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  }
  return d[a.size()][b.size()];
}

}  // namespace

const std::vector<Command_option>& Option_table() {
  // Built on the first call and kept until the program ends, so references to entries stay valid
  // between calls. Parse_options() relies on getting the same table when it compares its search
  // result with the end() of a new call.
  static const std::vector<Command_option> table = Make_table();
  return table;
}

const std::vector<Option_conflict>& Option_conflicts() {
  // Long names as in the table, for Parse_options() records entry->name even when an alias was
  // typed. The order within a pair does not matter for the check. --html with --from is no pair,
  // so the two can be combined.
  static const std::vector<Option_conflict> conflicts = {
      {"--html", "--preview"},
      {"--html", "--format"},
      {"--preview", "--format"},
      {"--preview", "--from"},
      {"--strip", "--rp"},
  };
  return conflicts;
}

std::string Help_text() {
  constexpr std::size_t kColumn = 19;  // the help's second column, after two blanks
  std::string text(kHelpHead);
  text.append("\n");
  for (const Command_option& entry : Option_table()) {
    std::string left(entry.name);
    if (!entry.value_name.empty()) left.append(" ").append(entry.value_name);
    std::string_view help = entry.help;
    // A name too long for the first column stands on a line of its own.
    if (left.size() + 1 > kColumn) text.append("  ").append(left).append("\n");
    // A name with its value may take up to 18 characters here. "--format NAME" has 13 and shares
    // the line with its help; "--output-encoding NAME" has 22, was written above, and its help
    // lines all start blank.
    bool first = left.size() + 1 <= kColumn;
    // The test of first lets an entry with an empty help through once, so that its name is still
    // shown.
    while (!help.empty() || first) {
      const std::size_t lf = help.find('\n');
      const std::string_view line = help.substr(0, lf);
      help.remove_prefix(lf == std::string_view::npos ? help.size() : lf + 1);
      std::string head = first ? left : "";
      head.resize(std::max(kColumn, head.size() + 1), ' ');
      text.append("  ").append(head).append(line).append("\n");
      first = false;
    }
  }
  text.append("\nExample: ").append(kHelpExample).append("\n");
  return text;
}

std::string_view Nearest_option(std::string_view typed) {
  typed = typed.substr(0, typed.find('='));
  // However many dashes were typed, the word after them counts: "-format" is compared as "format".
  // For dashes alone find gives npos, which min turns into the length, so body is empty and
  // nothing is offered.
  const std::string_view body = typed.substr(std::min(typed.find_first_not_of('-'), typed.size()));
  if (body.empty()) return {};
  std::string_view nearest;
  std::size_t best = 3;  // farther than two edits is no longer a slip of the keyboard
  std::size_t starting = 0;
  std::string_view starts;
  for (const Command_option& entry : Option_table()) {
    const std::string_view name = entry.name.substr(2);
    // Short words are near to everything: one edit in three letters at most.
    const std::size_t d = Distance(body, name);
    // The comparison with best is strict, so on a tie the earlier entry stays. "hlp" against
    // "help" is one edit and 3 <= 4, so it is offered; "rq" against "rp" is one edit too, but 3 <=
    // 2 fails.
    if (d < best && d * 3 <= std::max(body.size(), name.size())) {
      best = d;
      nearest = entry.name;
    }
    if (body.size() >= 2 && name.starts_with(body)) {
      ++starting;
      starts = entry.name;
    }
  }
  // A near spelling wins over a beginning. "dict" is six edits from "dictionary" but begins that
  // name alone, so it is offered; "out" begins both --output and --output-encoding, so nothing is.
  if (nearest.empty() && starting == 1) nearest = starts;
  return nearest;
}

// A command line with several mistakes reports the first one met. File names and the values kept
// are copied into strings, so the result does not need args to live on.
Parsed_options Parse_options(const std::vector<std::string_view>& args) {
  Parsed_options parsed;
  Options& options = parsed.options;
  std::vector<std::string_view> given;  // the names of the options given, for the conflicts
  bool options_done = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // Whatever follows "--" is a file name, even "--help". "-" and an empty argument are file
    // names too; the empty one must be caught before arg[0] is looked at.
    if (options_done || arg == "-" || arg.empty() || arg[0] != '-') {
      options.files.emplace_back(arg);
      continue;
    }
    if (arg == "--") {
      options_done = true;
      continue;
    }
    // '=' separates a value after two dashes alone: "-o=x" is looked up whole and is unknown. The
    // first '=' counts, so --config=a=b gives the value "a=b".
    const std::size_t equals = arg.starts_with("--") ? arg.find('=') : std::string_view::npos;
    const std::string_view name = arg.substr(0, equals);
    // The name must match in full; a shortened one such as "--dict" is refused, with --dictionary
    // offered.
    const auto entry = std::find_if(Option_table().begin(), Option_table().end(), [&](const Command_option& s) {
      return name == s.name || (!s.alias.empty() && name == s.alias);
    });
    if (entry == Option_table().end()) {
      std::string message = "unknown option '" + std::string(arg) + "'";
      if (const std::string_view nearest = Nearest_option(arg); !nearest.empty()) {
        message.append("; did you mean '").append(nearest).append("'?");
      }
      parsed.error = Usage_error(message);
      return parsed;
    }
    std::string_view value;
    if (entry->value_name.empty()) {
      if (equals != std::string_view::npos) {
        parsed.error = Usage_error(std::string(entry->name) + " takes no value");
        return parsed;
      }
    } else if (equals != std::string_view::npos) {
      value = arg.substr(equals + 1);
    } else if (i + 1 < args.size()) {
      // The next argument is the value whatever it looks like, dash or not, and ++i keeps the loop
      // from reading it again as an option or a file.
      value = args[++i];
    } else {
      parsed.error = Usage_error(entry->missing);
      return parsed;
    }
    const Option_answer answer = entry->apply(options, value);
    if (!answer.message.empty()) {
      parsed.error = answer.try_help ? Usage_error(answer.message) : "furigana: " + answer.message + "\n";
      return parsed;
    }
    if (!answer.note.empty()) parsed.notes.append("furigana: ").append(answer.note).append("\n");
    // --help and --version answer at once, whatever follows.
    if (options.help || options.version) return parsed;
    // Reached just by options that were taken. The table's name is stored, so an alias counts as
    // its long name below.
    given.push_back(entry->name);
  }
  // Checked after the loop, so the order on the command line does not matter. With --html,
  // --preview and --format together, the first pair of the list is the one reported.
  for (const Option_conflict& conflict : Option_conflicts()) {
    const auto has = [&](std::string_view name) { return std::find(given.begin(), given.end(), name) != given.end(); };
    if (has(conflict.first) && has(conflict.second)) {
      parsed.error = Usage_error(std::string(conflict.first) + " and " + std::string(conflict.second) +
                                 " cannot go together");
      return parsed;
    }
  }
  return parsed;
}
