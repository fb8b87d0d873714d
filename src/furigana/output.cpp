/*
 * Writes the command's text to a console, a string or standard output, and keeps in Output what
 * happened on the way. After a failure Write() refuses all later text, so a caller may go on
 * calling it. The count in Unmapped_warning() is complete once the last text has gone through
 * Write().
 */
#include "furigana/output.h"

#include <cerrno>

#include "platform/console.h"

Output Standard_output(Encoding encoding, bool html) {
  Output output;
  output.encoding = encoding;
  output.console = Stdout_is_console();
  output.sjis.html = html;
  return output;
}

bool Write(Output& output, std::string_view text) {
  if (output.closed || output.error != 0) return false;
  if (text.empty()) return true;
  if (output.console && output.collect == nullptr) {
    if (Write_console(text)) return true;
    output.error = EIO;
    return false;
  }
  std::string encoded;
  if (output.encoding == Encoding::shift_jis) {
    Utf8_to_sjis(text, output.sjis, encoded);
    text = encoded;
  }
  if (output.collect != nullptr) {
    output.collect->append(text);
    return true;
  }
  // A failed write need not set errno, so it is cleared first and a 0 becomes EIO below.
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0) return true;
  if (errno == EPIPE) {
    output.closed = true;
  } else {
    output.error = errno != 0 ? errno : EIO;
  }
  return false;
}

std::string Unmapped_warning(const Output& output) {
  if (output.sjis.unmapped == 0) return {};
  const std::size_t n = output.sjis.unmapped;
  return "furigana: " + std::to_string(n) + (n == 1 ? " character" : " characters") +
         " that Shift_JIS cannot hold written as " + (output.sjis.html ? "character references" : "'?'") +
         " (the first on line " + std::to_string(output.sjis.first_line) + " of the output)\n";
}

void Declare_charset(std::string& document, const Output& output) {
  if (output.console || output.encoding != Encoding::shift_jis) return;
  // The head's declaration comes before any text of the document's.
  const std::size_t quoted = document.find("charset=\"UTF-8\"");
  const std::size_t bare = document.find("charset=UTF-8");
  // find gives npos, the largest number, for what is absent, so the smaller position is the first
  // declaration present. 15 and 13 are the lengths of the two spellings.
  if (quoted < bare) {
    document.replace(quoted, 15, "charset=\"Shift_JIS\"");
  } else if (bare != std::string::npos) {
    document.replace(bare, 13, "charset=Shift_JIS");
  }
}
