#pragma once
// The INI dialect of config.ini, read as bytes with no character set.
//
// Lines end at LF. Blanks are the ASCII white space characters space, tab,
// CR, VT and FF, so a CR before an LF trims away like any other blank.
//  - Lines blank after their leading blanks are skipped; "#" or ";" first
//    makes a comment; "[" first makes a section header whose name is all
//    between it and the last "]" of the line, blanks included.
//  - Other lines are key lines: the name is the text before the first "="
//    or ":" (or a name in "...", """...""" or `...`, the delimiter following
//    the closing quote), blanks around it removed. Keys before any header go
//    to the section "DEFAULT".
//  - A value after """ (with more after the quotes) or ` is raw: the text up
//    to the last closing quote on the line, or on a later line, line ends
//    included. A value ending in a backslash continues on the next lines.
//    Other values lose an inline comment from the first "#" or ";" and one
//    pair of surrounding quotes; their %(name)s references are replaced when
//    a value is asked for (Ini_get).
//  - Names are case-sensitive; a repeated key keeps its last value, and a
//    repeated header reopens its section.
//  - A UTF-8 byte-order mark, or a two-byte UTF-16 one, is skipped.

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>

/// A value as the file gives it, before any reference is replaced.
struct Ini_value {
  std::string text;
  // Raw and continued values are taken literally: no %(name)s in them is
  // replaced.
  bool literal = false;
  int line = 0;  // the line of the file where the key is
};

/// The keys of one section, by name.
using Ini_section = std::map<std::string, Ini_value, std::less<>>;

/// Every section of a file, by name; keys before the first header are in
/// the section "DEFAULT".
struct Ini {
  std::map<std::string, Ini_section, std::less<>> sections;
};

/// What came of loading a file.
enum class Ini_load { loaded, missing, unreadable, unparsable };

/// A replaced reference never lets a value grow past this many bytes:
/// references that double a value in every round would otherwise outgrow
/// any memory long before the 99 rounds are done.
inline constexpr std::size_t kIniValueLimit = std::size_t{1} << 20;

/// Reads the INI text `bytes` into `ini`. A file does not parse when a line
/// is no comment, header or key line with a delimiter, a key name is empty,
/// a "[" line has no "]" or an empty name, a quoted key name is not closed
/// on its line, or a raw value is never closed. Then the result is false,
/// `error` says "line N: what was wrong" and `ini` is left empty.
[[nodiscard]] bool Parse_ini(std::string_view bytes, Ini& ini, std::string& error);

/// Reads and parses the file at `path`. Unless the result is `loaded`,
/// `error` says why, beginning with the path; `ini` is then empty.
[[nodiscard]] Ini_load Load_ini(const std::string& path, Ini& ini, std::string& error);

/// The value of `key` in `section`, empty when either is absent, with its
/// %(name)s references replaced: by the value of `name` in the same section
/// or, when it has no such key or `name` is `key` itself, in "DEFAULT". All
/// occurrences of a reference go at once, the leftmost reference first, for
/// at most 99 rounds, so references brought in by a replacement are
/// replaced too. The replacing stops, and the value stays as it is, at a
/// name found nowhere and before a round that would make the value longer
/// than kIniValueLimit.
std::string Ini_get(const Ini& ini, std::string_view section, std::string_view key);

/// The line of the file where `key` of `section` is (its last occurrence);
/// 0 when either is absent.
int Ini_line(const Ini& ini, std::string_view section, std::string_view key);
