/*
 * Finds which charset a document is in, turns it into UTF-8 with a map back to its own offsets,
 * and encodes UTF-8 text in that charset again. Detection looks at a byte-order mark first, then
 * at the name declared in the head, which is matched in lower case against lists of known
 * spellings. Decoding cuts the document into characters with a length function for each charset
 * and records where each began. Encoding goes through Shift_JIS, from which EUC-JP is computed by
 * arithmetic.
 */
#include "documents/charset.h"

#include <algorithm>
#include <array>

#include "text/eucjp.h"
#include "text/sjis.h"
#include "text/sjis_encode.h"
#include "text/trim.h"

namespace {

constexpr std::size_t kDeclarationHead = 4096;  // where a declaration may stand

// Characters that end a charset name: quotes, blanks, and what closes a tag, a declaration or a
// parameter.
bool Is_name_char(char c) {
  return c != '"' && c != '\'' && c != ';' && c != '>' && c != ' ' && c != '\t' && c != '\n' && c != '\r' &&
         c != '/' && c != '?';
}

// The value after `key` (any case), '=' and an optional quote in `s`;
// empty when there is none.
std::string Value_after(std::string_view s, std::string_view key) {
  const std::string lower = Ascii_lower(s);
  // An occurrence without '=' or without a value is passed over. In `<meta name="charset"
  // content="text/html; charset=sjis">` the first "charset" is followed by a quote, so the second
  // one gives "sjis".
  for (std::size_t at = lower.find(key); at != std::string::npos; at = lower.find(key, at + 1)) {
    std::size_t i = at + key.size();
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r')) ++i;
    if (i >= s.size() || s[i] != '=') continue;
    ++i;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r' || s[i] == '"' ||
                            s[i] == '\'')) {
      ++i;
    }
    std::size_t end = i;
    while (end < s.size() && Is_name_char(s[end])) ++end;
    if (end > i) return std::string(s.substr(i, end - i));
  }
  return {};
}

// The charset the head of the document names; empty when it names none.
std::string Declared_name(std::string_view document) {
  const std::string_view head = document.substr(0, kDeclarationHead);
  if (head.starts_with("<?xml")) {
    // Without "?>" `end` is npos, and substr then takes the whole head.
    const std::size_t end = head.find("?>");
    const std::string name = Value_after(head.substr(0, end), "encoding");
    if (!name.empty()) return name;
  }
  const std::string lower = Ascii_lower(head);
  for (std::size_t meta = lower.find("<meta"); meta != std::string::npos; meta = lower.find("<meta", meta + 1)) {
    const std::size_t end = lower.find('>', meta);
    // A tag that the end of the head cuts off is not read.
    if (end == std::string::npos) break;
    // Cut from `head`, not `lower`, so that an error message can show the name as the document
    // spells it.
    const std::string name = Value_after(head.substr(meta, end - meta), "charset");
    if (!name.empty()) return name;
  }
  return {};
}

// Compares exactly: `name` must be in lower case already, as the lists are.
template <std::size_t N>
bool Among(const std::string& name, const std::array<std::string_view, N>& names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

constexpr std::array<std::string_view, 3> kUtf8 = {"utf-8", "utf8", "unicode-1-1-utf-8"};
constexpr std::array<std::string_view, 9> kShiftJis = {"shift_jis", "shift-jis", "sjis",  "x-sjis", "ms_kanji",
                                                       "csshiftjis", "windows-31j", "cp932", "ms932"};
constexpr std::array<std::string_view, 5> kEucJp = {"euc-jp", "euc_jp", "eucjp", "x-euc-jp", "cseucpkdfmtjapanese"};
// Charsets whose ASCII is ASCII: a document of ASCII alone reads the same in UTF-8.
constexpr std::array<std::string_view, 6> kAscii = {"us-ascii", "ascii", "iso-8859-1", "latin1", "windows-1252",
                                                    "iso-8859-15"};

bool Is_ascii(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The length of the character at the start of `s` (not empty).
std::size_t Sjis_length(std::string_view s) {
  const auto b = static_cast<unsigned char>(s[0]);
  // Bytes 0xA1 to 0xDF lie between the two lead ranges: they are half-width katakana of one byte.
  const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
  if (!lead || s.size() < 2) return 1;
  const auto t = static_cast<unsigned char>(s[1]);
  // A lead byte without a valid trail counts alone, so the byte after it is kept as a character:
  // in 0x81 0x3C the '<' survives and the markup around it still parses.
  return t >= 0x40 && t != 0x7F ? 2 : 1;
}

std::size_t Eucjp_length(std::string_view s) {
  const auto b = static_cast<unsigned char>(s[0]);
  // Past the end it gives 0, which lies in none of the trail ranges, so a character cut short
  // counts as one byte.
  const auto at = [&](std::size_t i) -> unsigned char { return i < s.size() ? static_cast<unsigned char>(s[i]) : 0; };
  const auto high = [](unsigned char c) { return c >= 0xA1 && c <= 0xFE; };
  if (b == 0x8E) return at(1) >= 0xA1 && at(1) <= 0xDF ? 2 : 1;
  if (b == 0x8F) return high(at(1)) && high(at(2)) ? 3 : 1;
  if (high(b)) return high(at(1)) ? 2 : 1;
  return 1;
}

}  // namespace

Charset_found Document_charset(std::string_view document) {
  // The byte-order mark wins over any declaration.
  if (document.starts_with("\xEF\xBB\xBF")) return {};
  if (document.starts_with("\xFF\xFE") || document.starts_with("\xFE\xFF")) {
    return {Charset::utf8, "the document is in UTF-16, which is not read (UTF-8, Shift_JIS or EUC-JP)"};
  }
  const std::string declared = Declared_name(document);
  const std::string name = Ascii_lower(Trim(declared, " "));
  if (name.empty() || Among(name, kUtf8)) return {};
  if (Among(name, kShiftJis)) return {Charset::shift_jis, {}};
  if (Among(name, kEucJp)) return {Charset::euc_jp, {}};
  // The whole document is checked, not just its head: a single byte from 0x80 up, such as 0xE9 in
  // windows-1252, leads to the error below.
  if (Among(name, kAscii) && Is_ascii(document)) return {};
  return {Charset::utf8, "the document's charset '" + declared + "' is not read (UTF-8, Shift_JIS or EUC-JP)"};
}

Decoded_document Decode_document(std::string_view document, Charset charset) {
  Decoded_document decoded;
  if (charset == Charset::utf8) {
    decoded.text = std::string(document);
    return decoded;
  }
  // Two bytes of a kanji or kana become three in UTF-8, hence the half more.
  decoded.text.reserve(document.size() * 3 / 2);
  decoded.source.reserve(document.size() * 3 / 2 + 1);
  for (std::size_t i = 0; i < document.size();) {
    const std::string_view rest = document.substr(i);
    const std::size_t length = charset == Charset::shift_jis ? Sjis_length(rest) : Eucjp_length(rest);
    const std::string_view one = rest.substr(0, length);
    decoded.text.append(charset == Charset::shift_jis ? Sjis_to_utf8(one) : Eucjp_to_utf8(one));
    // Gives each new UTF-8 byte the offset of its character. 'A' followed by 0x82 0xA0 in
    // Shift_JIS makes four bytes with offsets 0, 1, 1, 1, and the end entry is 3.
    decoded.source.resize(decoded.text.size(), i);
    i += length;
  }
  decoded.source.push_back(document.size());
  return decoded;
}

std::optional<std::string> Encode_in(std::string_view text, Charset charset) {
  if (charset == Charset::utf8) return std::string(text);
  Sjis_encoder encoder;
  std::string sjis;
  Utf8_to_sjis(text, encoder, sjis);
  // One character without a place fails the whole text; no substitute is written.
  if (encoder.unmapped != 0) return std::nullopt;
  if (charset == Charset::shift_jis) return sjis;
  // EUC-JP holds the same JIS X 0208 rows and cells, and the half-width
  // katakana after 0x8E.
  std::string euc;
  for (std::size_t i = 0; i < sjis.size(); ++i) {
    const auto s1 = static_cast<unsigned char>(sjis[i]);
    if (s1 < 0x80) {
      euc.push_back(static_cast<char>(s1));
    } else if (s1 >= 0xA1 && s1 <= 0xDF) {
      euc.push_back('\x8E');
      euc.push_back(static_cast<char>(s1));
    } else {
      if (i + 1 >= sjis.size()) return std::nullopt;
      const auto s2 = static_cast<unsigned char>(sjis[++i]);
      // Lead bytes from 0xE0 move down by 0x40 to follow straight on 0x9F, so that rows can be
      // counted without a gap.
      const unsigned lead = s1 >= 0xE0 ? s1 - 0x40u : s1;
      if (lead < 0x81 || lead > 0xAF) return std::nullopt;  // beyond JIS X 0208's 94 rows
      // Each lead byte covers two rows, the second from trail 0x9F on. For 0x82 0xA0 the row is 1
      // * 2 + 2 = 4 and the cell 0xA0 - 0x9E = 2, which gives 0xA4 0xA2.
      const unsigned row = (lead - 0x81u) * 2 + (s2 >= 0x9F ? 2u : 1u);
      // Trail 0x7F is not used, so the offset changes there: 0x7E is cell 63 and 0x80 is cell 64.
      const unsigned cell = s2 >= 0x9F ? s2 - 0x9Eu : (s2 >= 0x80 ? s2 - 0x40u : s2 - 0x3Fu);
      euc.push_back(static_cast<char>(row + 0xA0));
      euc.push_back(static_cast<char>(cell + 0xA0));
    }
  }
  return euc;
}
