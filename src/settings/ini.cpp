#include "settings/ini.h"

#include <cerrno>

#include "platform/file_name.h"
#include "text/trim.h"

namespace {

// The blanks of the dialect (ini.h).
constexpr std::string_view kBlanks = " \t\r\v\f";

std::string_view trim_left(std::string_view s) { return Trim_left(s, kBlanks); }
std::string_view trim_right(std::string_view s) { return Trim_right(s, kBlanks); }
std::string_view trim(std::string_view s) { return Trim(s, kBlanks); }

// The text split at LF, one line at a time.
struct Lines {
  std::string_view text;
  std::size_t pos = 0;
  int number = 0;  // of the line last handed out

  // The next line without its LF, and whether an LF ended it.
  bool next(std::string_view& line, bool& has_lf) {
    if (pos >= text.size()) return false;
    const std::size_t lf = text.find('\n', pos);
    has_lf = lf != std::string_view::npos;
    const std::size_t end = has_lf ? lf : text.size();
    line = text.substr(pos, end - pos);
    pos = has_lf ? end + 1 : end;
    ++number;
    return true;
  }
};

std::string_view skip_byte_order_mark(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") return bytes.substr(3);
  // A UTF-16 file is not decoded: past its mark it is read byte by byte.
  if (bytes.substr(0, 2) == "\xFE\xFF" || bytes.substr(0, 2) == "\xFF\xFE") return bytes.substr(2);
  return bytes;
}

// A raw value: `body` is the text after the opening quote. Reads on over
// the following lines when the closing quote is not on this one.
bool read_raw_value(std::string_view body, bool has_lf, std::string_view quote, Lines& lines,
                    std::string& value, std::string& error) {
  const int opened = lines.number;
  if (const std::size_t close = body.rfind(quote); close != std::string_view::npos) {
    value = body.substr(0, close);
    return true;
  }
  value = body;
  std::string_view line;
  while (has_lf) {
    value += '\n';
    if (!lines.next(line, has_lf)) break;
    if (const std::size_t close = line.rfind(quote); close != std::string_view::npos) {
      value += line.substr(0, close);
      return true;
    }
    value += line;
  }
  error = "line " + std::to_string(opened) + ": the value opened with " + std::string(quote) +
          " is never closed";
  return false;
}

// A value ending in a backslash (`head` without it): each following line,
// trimmed, is appended until the value no longer ends in a backslash or a
// blank line or the end of the text comes. A Shift_JIS character whose
// second byte is 0x5C (such as ソ, 83 5C) counts as that backslash too.
std::string read_continued_value(std::string_view head, Lines& lines) {
  std::string value(head);
  std::string_view line;
  bool has_lf = false;
  while (lines.next(line, has_lf)) {
    line = trim(line);
    if (line.empty()) break;
    value += line;
    if (value.back() != '\\') break;
    value.pop_back();
  }
  return value;
}

// The value of a key line from the text after its delimiter.
bool read_value(std::string_view after, bool has_lf, Lines& lines, Ini_value& value,
                std::string& error) {
  std::string_view v = trim_left(after);
  value = Ini_value{};
  if (v.empty()) return true;

  // Three double quotes open a raw value only when something follows them
  // on the line; a trailing CR counts as something.
  if (v.size() > 3 && v.substr(0, 3) == R"(""")") {
    value.literal = true;
    return read_raw_value(v.substr(3), has_lf, R"(""")", lines, value.text, error);
  }
  if (v.front() == '`') {
    value.literal = true;
    return read_raw_value(v.substr(1), has_lf, "`", lines, value.text, error);
  }

  v = trim_right(v);
  if (v.back() == '\\') {
    value.literal = true;
    value.text = read_continued_value(v.substr(0, v.size() - 1), lines);
    return true;
  }

  if (const std::size_t comment = v.find_first_of("#;"); comment != std::string_view::npos) {
    v = trim_right(v.substr(0, comment));
  }
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front() &&
      v.find(v.front(), 1) == v.size() - 1) {
    v = v.substr(1, v.size() - 2);
  }
  value.text = v;
  return true;
}

// Splits a key line into the key name and the text after the delimiter.
bool read_key_name(std::string_view line, std::string& name, std::string_view& after,
                   std::string& what) {
  std::string_view quote;
  if (line.substr(0, 3) == R"(""")") {
    quote = R"(""")";
  } else if (line.front() == '"') {
    quote = "\"";
  } else if (line.front() == '`') {
    quote = "`";
  }

  std::string_view name_text;
  if (!quote.empty()) {
    const std::size_t close = line.find(quote, quote.size());
    if (close == std::string_view::npos) {
      what = "the quoted key name has no closing " + std::string(quote);
      return false;
    }
    name_text = line.substr(quote.size(), close - quote.size());
    const std::string_view rest = line.substr(close + quote.size());
    const std::size_t delimiter = rest.find_first_of("=:");
    if (delimiter == std::string_view::npos) {
      what = "no \"=\" or \":\" after the quoted key name";
      return false;
    }
    after = rest.substr(delimiter + 1);
  } else {
    const std::size_t delimiter = line.find_first_of("=:");
    if (delimiter == std::string_view::npos) {
      what = "neither a comment, a section header nor a key line with \"=\" or \":\"";
      return false;
    }
    name_text = line.substr(0, delimiter);
    after = line.substr(delimiter + 1);
  }
  name = trim(name_text);
  if (name.empty()) {
    what = "empty key name";
    return false;
  }
  return true;
}

bool parse(std::string_view bytes, Ini& ini, std::string& error) {
  Lines lines{skip_byte_order_mark(bytes)};
  std::string section = "DEFAULT";
  std::string_view line;
  bool has_lf = false;
  const auto fail = [&](const std::string& what) {
    error = "line " + std::to_string(lines.number) + ": " + what;
    return false;
  };
  while (lines.next(line, has_lf)) {
    line = trim_left(line);
    if (line.empty() || line.front() == '#' || line.front() == ';') continue;

    if (line.front() == '[') {
      const std::size_t close = line.rfind(']');
      if (close == std::string_view::npos) return fail("section header without \"]\"");
      if (close == 1) return fail("empty section name");
      section = line.substr(1, close - 1);
      ini.sections[section];  // an empty section exists too
      continue;
    }

    std::string name;
    std::string_view after;
    std::string what;
    if (!read_key_name(line, name, after, what)) return fail(what);
    Ini_value value;
    const int key_line = lines.number;
    if (!read_value(after, has_lf, lines, value, error)) return false;
    value.line = key_line;
    ini.sections[section][name] = std::move(value);
  }
  return true;
}

}  // namespace

bool Parse_ini(std::string_view bytes, Ini& ini, std::string& error) {
  ini = Ini{};
  error.clear();
  if (parse(bytes, ini, error)) return true;
  ini = Ini{};
  return false;
}

Ini_load Load_ini(const std::string& path, Ini& ini, std::string& error) {
  ini = Ini{};
  error.clear();
  const Whole_file file = Read_whole_file(path);
  if (!file.read) {
    error = path + ": " + file.why;
    return file.error == ENOENT ? Ini_load::missing : Ini_load::unreadable;
  }
  std::string what;
  if (!Parse_ini(file.bytes, ini, what)) {
    error = path + ": " + what;
    return Ini_load::unparsable;
  }
  return Ini_load::loaded;
}
