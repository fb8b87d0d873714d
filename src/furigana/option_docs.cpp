/*
 * Writes the manual page and the bash completion script from the options table, so an entry added
 * there reaches both. The page is built from top to bottom as troff source: text from the table
 * goes through Troff, while the fixed passages are already escaped by hand. The completion first
 * sorts the options by how their values complete, then sets the resulting case arms between a
 * fixed head and tail. Both functions return the finished text and keep no state.
 */
#include "furigana/option_docs.h"

#include <cstdio>

#include "furigana/options.h"
#include "text/utf8.h"

namespace {

// `text` as troff reads it literally: a backslash and a minus escaped,
// characters beyond ASCII as \[uXXXX], and a line that would start with a
// control character guarded.
std::string Troff(std::string_view text) {
  std::string out;
  bool line_start = true;
  for (std::size_t i = 0; i < text.size();) {
    const utf8::Char c = utf8::Decode(text, i);
    i += c.length;
    // The \& prints nothing but keeps a leading dot or quote from being read as a request. The
    // test comes before line_start is updated, since it concerns the position of this character,
    // not of the next.
    if (line_start && (c.code == '.' || c.code == '\'')) out.append("\\&");
    line_start = c.code == '\n';
    if (c.code == '\\') {
      out.append("\\e");
    } else if (c.code == '-') {
      // A bare minus may be set as a hyphen, which would spoil option names copied from the page.
      out.append("\\-");
    } else if (c.code >= 0x80) {
      // Three characters, at most eight hex digits, the bracket and the final zero make 13, so 16
      // bytes are enough. U+00E9 is padded to \[u00E9].
      char code[16];
      std::snprintf(code, sizeof code, "\\[u%04X]", static_cast<unsigned>(c.code));
      out.append(code);
    } else if (c.code != utf8::kInvalid) {
      out += static_cast<char>(c.code);
    }
  }
  return out;
}

// The lines of `text` joined by blanks.
std::string One_paragraph(std::string_view text) {
  std::string joined(text);
  // Replacing bytes is sound in UTF-8, where a newline byte is never part of a longer character.
  // Troff then sees a single line, so only its start can need a guard.
  for (char& c : joined) c = c == '\n' ? ' ' : c;
  return joined;
}

// The option as the manual shows it: bold name, italic value.
std::string Man_option(const Command_option& entry) {
  // An entry with name --a, value V and alias -b gives \fB\-\-a\fR \fIV\fR, \fB\-b\fR. The font
  // escapes are added after Troff has run, which would otherwise print them as text.
  std::string shown = "\\fB" + Troff(entry.name) + "\\fR";
  if (!entry.value_name.empty()) shown += " \\fI" + Troff(entry.value_name) + "\\fR";
  if (!entry.alias.empty()) shown += ", \\fB" + Troff(entry.alias) + "\\fR";
  return shown;
}

// Words for bash, each between single quotes.
std::string Shell_words(const std::vector<std::string>& words) {
  std::string text;
  // The quotes go around the whole list: a and b give 'a b', one argument that compgen -W splits
  // again. A word must therefore hold neither a blank nor a single quote.
  for (const std::string& word : words) text.append(text.empty() ? "" : " ").append(word);
  return "'" + text + "'";
}

}  // namespace

std::string Man_page(std::string_view version) {
  std::string page;
  page += ".\\\" Made from the options table of furigana (src/furigana/options.cpp).\n";
  page += ".TH FURIGANA 1 \"\" \"furigana " + Troff(version) + "\" \"User Commands\"\n";
  page += ".SH NAME\nfurigana \\- add hiragana readings (furigana) to the Japanese words of a text\n";
  page += ".SH SYNOPSIS\n.B furigana\n";
  for (const Command_option& entry : Option_table()) {
    // These two get a synopsis line of their own after the loop, as they are used without the
    // rest.
    if (entry.name == "--help" || entry.name == "--version") continue;
    page += "[\\fB" + Troff(entry.name) + "\\fR";
    if (!entry.value_name.empty()) page += " \\fI" + Troff(entry.value_name) + "\\fR";
    page += "]\n";
  }
  page += "[\\fIFILE\\fR]...\n.br\n.B furigana\n\\fB\\-\\-help\\fR | \\fB\\-\\-version\\fR\n";

  page += ".SH DESCRIPTION\n";
  std::string_view head = kHelpHead;
  // If the head had no newline, npos + 1 would wrap to 0 and nothing would be removed.
  head.remove_prefix(head.find('\n') + 1);  // the usage line is the synopsis
  page += Troff(head);
  page += ".PP\n"
          "Nothing is added and nothing dropped: no newline is appended, and bytes that are not UTF\\-8 pass\n"
          "through unchanged. Input that is not UTF\\-8 but reads cleanly as Shift_JIS gets a hint on standard\n"
          "error. A long text is analysed on every core and joined in order; standard input that is a pipe is\n"
          "answered as it comes.\n";

  page += ".SH OPTIONS\n";
  for (const Command_option& entry : Option_table()) {
    // .TP takes the next line as the tag and what follows as its indented text, so the option must
    // stay on one line and the help must start on a new one.
    page += ".TP\n" + Man_option(entry) + "\n" + Troff(One_paragraph(entry.help)) + "\n";
  }
  page += ".PP\nThese cannot go together:";
  const std::vector<Option_conflict>& conflicts = Option_conflicts();
  for (std::size_t i = 0; i < conflicts.size(); ++i) {
    // Two conflicts read "a with b; c with d", and the full stop follows after the loop.
    page += std::string(i == 0 ? " " : "; ") + "\\fB" + Troff(conflicts[i].first) + "\\fR with \\fB" +
            Troff(conflicts[i].second) + "\\fR";
  }
  page += ".\n";

  page += ".SH EXIT STATUS\n"
          ".TP\n0\nSuccess.\n"
          ".TP\n1\nThe dictionary cannot be loaded, the output cannot be written, or memory runs out.\n"
          ".TP\n2\nA bad option or value, options that cannot go together, an input file that cannot be read,\n"
          "a settings file named with \\fB\\-\\-config\\fR that is not there, or a file named with\n"
          "\\fB\\-\\-words\\fR or \\fB\\-\\-known\\fR that cannot be read.\n";

  page += ".SH FILES\n"
          ".TP\n.I config.ini\n"
          "The settings file in the working directory (Shift_JIS), shared with the server: sections\n"
          "\\fBkakko\\fR and \\fBkugiri\\fR give the markup (\\fBKakko1\\fR, \\fBKakko2\\fR, \\fBKugiri1\\fR,\n"
          "\\fBKugiri2\\fR); section \\fBreading\\fR gives \\fBMode\\fR, \\fBWords\\fR, \\fBKnown\\fR and\n"
          "\\fBDictionary\\fR, which the options override. A missing file means the defaults; a bad value\n"
          "is told and left out.\n"
          ".TP\n.I $XDG_CACHE_HOME/furigana\n"
          "The user's words compiled into dictionaries (\\fI~/.cache/furigana\\fR without\n"
          "\\fBXDG_CACHE_HOME\\fR).\n"
          ".TP\n.I /var/lib/mecab/dic/ipadic\\-utf8\n"
          "The dictionary, unless \\fIdic/ipadic\\fR is found beside the program.\n";

  // The examples stay in ASCII: groff's PostScript device has no glyphs
  // for Japanese and warns about each.
  page += ".SH EXAMPLES\n"
          "Ruby in Aozora Bunko's notation, for the files of a story:\n.PP\n.nf\n.RS\n" +
          Troff("furigana --format aozora part1.txt part2.txt > story.txt\n") +
          ".RE\n.fi\n.PP\nA page for the browser, without readings for the kanji of the first two school grades and\n"
          "with the readings of names from a file of your own:\n.PP\n.nf\n.RS\n" +
          Troff("furigana --html --known grade:2 --words names.txt story.txt > story.html\n") +
          ".RE\n.fi\n.PP\nA text saved in Shift_JIS, one sentence after another as it is typed:\n.PP\n.nf\n.RS\n" +
          Troff("cat old-story.txt | furigana --encoding shift_jis\n") + ".RE\n.fi\n";
  page += ".SH SEE ALSO\n.BR mecab (1)\n";
  return page;
}

std::string Bash_completion() {
  // options is a list parted by blanks for compgen; files and nothing are case patterns parted by
  // bars, each sharing one arm; values holds complete arms, one for each option.
  std::string options, files, nothing, values;
  for (const Command_option& entry : Option_table()) {
    options.append(options.empty() ? "" : " ").append(entry.name);
    // An option without a value is still offered by name, but needs no arm, since the word after
    // it completes like any other.
    if (entry.value_name.empty()) continue;
    const std::string name(entry.name);
    switch (entry.complete) {
      case Complete::nothing:
        // The arm made from these returns with COMPREPLY empty, so that no file names are offered
        // where a free value is expected.
        nothing.append(nothing.empty() ? "" : "|").append(name);
        break;
      case Complete::files:
        files.append(files.empty() ? "" : "|").append(name);
        break;
      case Complete::values:
        values += "        " + name + ")\n            COMPREPLY=($(compgen -W " + Shell_words(entry.values) +
                  " -- \"$cur\"))\n            return ;;\n";
        break;
      case Complete::values_or_folders:
        // mapfile takes one candidate per line, so a folder name with a blank stays whole, which
        // the plain $(...) of the arm above would split.
        values += "        " + name + ")\n            compopt -o filenames 2>/dev/null\n" +
                  "            mapfile -t COMPREPLY < <(compgen -W " + Shell_words(entry.values) +
                  " -- \"$cur\"; compgen -d -- \"$cur\")\n            return ;;\n";
        break;
    }
  }
  // With --a=v bash gives the words --a, = and v: cur is v and prev is =, so prev is taken from
  // two words back. When the cursor is still on the =, cur is emptied and prev is already --a. The
  // loop stops before the current word, so a -- being typed still completes as an option, while an
  // earlier one makes everything after it a file.
  std::string script =
      "# bash completion for furigana, made from its options table\n"
      "_furigana()\n"
      "{\n"
      "    local cur=${COMP_WORDS[COMP_CWORD]} prev=\n"
      "    ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD-1]}\n"
      "    # --name=value: bash cuts the words at the '='.\n"
      "    if [[ $cur == = ]]; then\n"
      "        cur=\n"
      "    elif [[ $prev == = ]] && ((COMP_CWORD > 1)); then\n"
      "        prev=${COMP_WORDS[COMP_CWORD-2]}\n"
      "    fi\n"
      "    COMPREPLY=()\n"
      "    local i\n"
      "    for ((i = 1; i < COMP_CWORD; i++)); do\n"
      "        if [[ ${COMP_WORDS[i]} == -- ]]; then\n"
      "            compopt -o filenames 2>/dev/null\n"
      "            mapfile -t COMPREPLY < <(compgen -f -- \"$cur\")\n"
      "            return\n"
      "        fi\n"
      "    done\n"
      "    case $prev in\n";
  script += values;
  // An arm with an empty pattern would be a syntax error in bash and break the whole script, so it
  // is left out when no option needs it. The same holds for the next arm.
  if (!files.empty()) {
    script += "        " + files +
              ")\n            compopt -o filenames 2>/dev/null\n"
              "            mapfile -t COMPREPLY < <(compgen -f -- \"$cur\")\n            return ;;\n";
  }
  if (!nothing.empty()) script += "        " + nothing + ")\n            return ;;\n";
  // Reached only when the previous word matched no arm, as each arm returns: a word starting with
  // a minus gets the option names, any other the file names.
  script +=
      "    esac\n"
      "    if [[ $cur == -* ]]; then\n"
      "        COMPREPLY=($(compgen -W '" + options + "' -- \"$cur\"))\n"
      "        return\n"
      "    fi\n"
      "    compopt -o filenames 2>/dev/null\n"
      "    mapfile -t COMPREPLY < <(compgen -f -- \"$cur\")\n"
      "}\n"
      "complete -F _furigana furigana\n";
  return script;
}
