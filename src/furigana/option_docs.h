#pragma once
// The command's manual page and its bash completion, made from the
// options table (options.h) when the programs are built
// (furigana_docs.cpp writes them into the build folder).

#include <string>
#include <string_view>

// furigana(1) in troff (man macros), for version `version`. Characters
// beyond ASCII are written as troff escapes, so that groff reads the page
// whatever its input encoding.
std::string Man_page(std::string_view version);

// A bash script defining the completion of `furigana`: option names, the
// values the table lists, folders for --dictionary and file names for
// files.
std::string Bash_completion();
