/*
 * Maps encoding names to Encoding values, decodes input to UTF-8, and guesses the encoding of
 * input that is not UTF-8. Input taken in pieces goes through Complete_encoded first, to find how
 * much can be decoded now, and then Decode. The guess decodes the same bytes both as Shift_JIS and
 * as EUC-JP and compares the results.
 */
#include "furigana/encoding.h"

#include "text/eucjp.h"
#include "text/sjis.h"
#include "text/trim.h"
#include "text/utf8.h"

namespace {

// A decoding is clean without U+FFFD. Of two clean ones, the one with
// fewer half-width katakana is the likelier: EUC-JP's kanji read as
// Shift_JIS come out as runs of them.
struct Judged {
  bool clean = false;
  std::size_t half_width = 0;
};

// Counts U+FF61 to U+FF9F, the half-width forms, by stepping through the decoded text a whole
// character at a time.
Judged Judge(const std::string& decoded) {
  Judged judged{decoded.find("\uFFFD") == std::string::npos, 0};
  for (std::size_t i = 0; i < decoded.size();) {
    const utf8::Char c = utf8::Decode(decoded, i);
    judged.half_width += c.code >= 0xFF61 && c.code <= 0xFF9F;
    i += c.length;
  }
  return judged;
}

// `head` without a UTF-8 character that its end cuts.
std::string_view Without_cut_end(std::string_view head) {
  // A UTF-8 character has at most 4 bytes, so a cut one leaves at most 3. For an end of E3 81, 81
  // is passed over and E3 needs 3 bytes but has 2, so both are dropped.
  for (std::size_t back = 1; back <= 3 && back <= head.size(); ++back) {
    const auto b = static_cast<unsigned char>(head[head.size() - back]);
    if ((b & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    if (b >= 0xC0) {
      const std::size_t need = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
      if (need > back) return head.substr(0, head.size() - back);
    }
    break;
  }
  return head;
}

}  // namespace

std::optional<Encoding> Parse_encoding(std::string_view name) {
  const std::string lower = Ascii_lower(name);
  for (const char* utf8 : {"utf-8", "utf8"}) {
    if (lower == utf8) return Encoding::utf8;
  }
  for (const char* sjis : {"shift_jis", "shift-jis", "sjis", "cp932", "windows-31j", "ms932"}) {
    if (lower == sjis) return Encoding::shift_jis;
  }
  for (const char* euc : {"euc-jp", "euc_jp", "eucjp"}) {
    if (lower == euc) return Encoding::euc_jp;
  }
  return std::nullopt;
}

std::optional<Encoding> Parse_output_encoding(std::string_view name) {
  const std::optional<Encoding> encoding = Parse_encoding(name);
  // An unknown name is already nullopt here, which does not equal euc_jp, and is returned as it
  // is.
  if (encoding == Encoding::euc_jp) return std::nullopt;
  return encoding;
}

std::string Decode(std::string_view bytes, Encoding encoding) {
  switch (encoding) {
    case Encoding::shift_jis:
      return Sjis_to_utf8(bytes);
    case Encoding::euc_jp:
      return Eucjp_to_utf8(bytes);
    case Encoding::utf8:
      break;
  }
  return std::string(bytes);
}

std::size_t Complete_encoded(std::string_view bytes, Encoding encoding, bool at_end) {
  if (at_end) return bytes.size();
  switch (encoding) {
    case Encoding::shift_jis:
      return Sjis_complete_prefix(bytes);
    case Encoding::euc_jp:
      return Eucjp_complete_prefix(bytes);
    case Encoding::utf8:
      break;
  }
  // UTF-8 may be split anywhere, even inside a character, since Decode copies its bytes unchanged
  // and the pieces join up again.
  return bytes.size();
}

std::string Encoding_hint(std::string_view head) {
  head = head.substr(0, kHintHead);
  if (utf8::Is_valid(Without_cut_end(head))) return {};
  // The head may cut a character of either encoding too.
  const Judged sjis = Judge(Sjis_to_utf8(head.substr(0, Sjis_complete_prefix(head))));
  const Judged euc = Judge(Eucjp_to_utf8(head.substr(0, Eucjp_complete_prefix(head))));
  const char* named = nullptr;
  // The bytes B4 C1 are two half-width katakana in Shift_JIS but one kanji in EUC-JP: 2 against 0,
  // so EUC-JP is named. Equal counts name both.
  if (sjis.clean && (!euc.clean || sjis.half_width < euc.half_width)) {
    named = "reads as Shift_JIS; try --encoding shift_jis";
  } else if (euc.clean && (!sjis.clean || euc.half_width < sjis.half_width)) {
    named = "reads as EUC-JP; try --encoding euc-jp";
  } else if (sjis.clean && euc.clean) {
    named = "reads as Shift_JIS and as EUC-JP; try --encoding shift_jis or --encoding euc-jp";
  } else {
    return {};
  }
  return std::string("furigana: the input is not UTF-8 but ") + named + "\n";
}
