/*
 * Turns words files into one list of surfaces with katakana readings. Read_all_words takes the
 * paths in order, and Read_words hands the bytes of each readable file to Parse_words, which
 * decodes them, cuts them into lines and checks both fields. A bad line or an unreadable file adds
 * to the report and does not stop the rest.
 */
#include "settings/words_file.h"

#include <unordered_map>

#include "platform/file_name.h"
#include "text/sjis.h"
#include "text/trim.h"
#include "text/utf8.h"

namespace {

bool Is_blank(std::int32_t c) { return c == ' ' || c == '\t' || c == '\r' || c == 0x3000; }

// The blanks around a line or a field: ASCII ones, then the ideographic
// space, which Japanese keyboards type (in that order, as words files have
// always been read: an ASCII blank inside ideographic ones stays).
std::string_view Trim_blanks(std::string_view s) { return Trim(Trim(s, " \t\r"), "\u3000"); }

// The reading in katakana, or why it is none.
bool Katakana_reading(std::string_view reading, std::string& out, std::string& why) {
  // Filled while the check runs, so a false return can leave part of a reading here; Parse_words
  // goes by the empty surface instead.
  out.clear();
  std::size_t chars = 0;
  for (std::size_t i = 0; i < reading.size(); ++chars) {
    const utf8::Char c = utf8::Decode(reading, i);
    i += c.length;
    std::int32_t code = c.code;
    // Each of these lies 0x60 below its katakana: 0x304B (か) becomes 0x30AB (カ), and the iteration
    // mark 0x309D becomes 0x30FD.
    if ((code >= 0x3041 && code <= 0x3096) || code == 0x309D || code == 0x309E) {
      code += 0x60;  // hiragana to katakana
    } else if (!((code >= 0x30A1 && code <= 0x30FA) || (code >= 0x30FC && code <= 0x30FE))) {
      // The middle dot, 0x30FB, lies between the two ranges and is refused as well.
      why = "the reading holds something other than kana and ー";
      return false;
    }
    utf8::Append(out, code);
  }
  // Characters are counted, not bytes: 256 kana take 768 bytes in UTF-8 and still pass.
  if (chars > kMaxWordChars) {
    why = "the reading is longer than " + std::to_string(kMaxWordChars) + " characters";
    return false;
  }
  return true;
}

// Sets `why` only when it returns false. Blanks that trimming left at an edge are refused like
// those in the middle.
bool Check_surface(std::string_view surface, std::string& why) {
  std::size_t chars = 0;
  for (std::size_t i = 0; i < surface.size(); ++chars) {
    const utf8::Char c = utf8::Decode(surface, i);
    i += c.length;
    if (c.code < 0x20 || c.code == 0x7F || Is_blank(c.code)) {
      why = "the surface holds a blank or a control character";
      return false;
    }
  }
  if (chars > kMaxWordChars) {
    why = "the surface is longer than " + std::to_string(kMaxWordChars) + " characters";
    return false;
  }
  return true;
}

}  // namespace

Words_read Parse_words(std::string_view bytes, const std::string& path) {
  Words_read read;
  // Owns the text that `bytes` and the views of each line point into from here on, so it must
  // outlive the loop.
  const std::string decoded = Utf8_or_sjis(bytes);
  bytes = decoded;
  std::size_t bad = 0;
  std::size_t line_number = 0;
  for (std::size_t begin = 0; begin < bytes.size();) {
    const std::size_t lf = bytes.find('\n', begin);
    const std::size_t end = lf == std::string_view::npos ? bytes.size() : lf;
    const std::string_view line = Trim_blanks(bytes.substr(begin, end - begin));
    begin = end + 1;
    // Counted before blank lines and comments are skipped, so that reported numbers match the
    // file.
    ++line_number;
    if (line.empty() || line.front() == '#') continue;

    std::string why;
    User_word word;
    const std::size_t tab = line.find('\t');
    // A tab wins even after a comma, so a surface may hold commas if a tab follows it. Without a
    // tab the first comma separates, and a second one lands in the reading, which then fails as
    // not kana.
    const std::size_t separator = tab != std::string_view::npos ? tab : line.find(',');
    if (separator == std::string_view::npos) {
      why = "no tab or comma between the surface and the reading";
    } else {
      const std::string_view surface = Trim_blanks(line.substr(0, separator));
      const std::string_view reading = Trim_blanks(line.substr(separator + 1));
      if (surface.empty()) {
        why = "the surface is empty";
      } else if (reading.empty()) {
        why = "the reading is empty";
      } else if (Check_surface(surface, why) && Katakana_reading(reading, word.reading, why)) {
        word.surface = surface;
      }
    }
    // The surface is set only once both fields have passed, so an empty one marks a bad line and
    // `why` holds the reason.
    if (word.surface.empty()) {
      if (++bad <= kMaxReportedLines) read.report += path + ":" + std::to_string(line_number) + ": " + why + "\n";
      continue;
    }
    word.where = path + ":" + std::to_string(line_number);
    read.words.push_back(std::move(word));
  }
  // With 23 bad lines, 20 have been named above and this line counts the other 3.
  if (bad > kMaxReportedLines) {
    read.report += path + ": " + std::to_string(bad - kMaxReportedLines) + " more bad lines skipped\n";
  }
  return read;
}

Words_read Read_words(const std::string& path) {
  const Whole_file file = Read_whole_file(path);
  if (!file.read) {
    Words_read read;
    // Only a failed read clears this; a file whose lines are all bad still counts as readable.
    read.readable = false;
    read.report = path + ": cannot read the words file: " + file.why + "\n";
    return read;
  }
  return Parse_words(file.bytes, path);
}

std::vector<User_word> Read_all_words(const std::vector<std::string>& paths, std::string& report,
                                      bool& unreadable) {
  std::vector<User_word> words;
  std::unordered_map<std::string, std::size_t> index;  // surface to its place in words
  unreadable = false;
  for (const std::string& path : paths) {
    Words_read read = Read_words(path);
    report += read.report;
    unreadable = unreadable || !read.readable;
    for (User_word& word : read.words) {
      // The place stored is the one push_back fills next. This must come before the move, as it
      // needs the word's surface.
      const auto [at, added] = index.emplace(word.surface, words.size());
      if (added) {
        words.push_back(std::move(word));
      } else {
        // The later word takes the earlier one's place, so the list keeps the order in which
        // surfaces first appeared and the places in `index` stay right.
        words[at->second] = std::move(word);
      }
    }
  }
  return words;
}
