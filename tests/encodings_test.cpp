// EUC-JP decoded and Shift_JIS written, from the one JIS X 0208 table.

#include <gtest/gtest.h>

#include <string>

#include "text/eucjp.h"
#include "text/sjis.h"
#include "text/sjis_encode.h"

namespace {

TEST(Eucjp, DecodesAsUnixWroteIt) {
  struct Case {
    const char* what;
    std::string bytes, want;
  };
  const Case cases[] = {
      {"ASCII", "a\r\n~\\", "a\r\n~\\"},
      {"JIS X 0208: row and cell + 0xA0", "\xB4\xC1\xBB\xFA\xA4\xF2\xBF\xA9\xA4\xD9\xA4\xEB", "漢字を食べる"},
      {"row 1, cell 1: the ideographic space", "\xA1\xA1", "\u3000"},
      {"NEC's row 13", "\xAD\xA1", "①"},
      {"half-width katakana after SS2", "\x8E\xB1\x8E\xDF", "ｱﾟ"},
      {"SS2 before a byte that is no katakana", "\x8E\xE0" "a", "\uFFFD\uFFFDa"},
      {"JIS X 0212 after SS3: one U+FFFD for its three bytes", "\x8F\xB0\xA1" "a", "\uFFFDa"},
      {"SS3 before ASCII: the ASCII is read afresh", "\x8F" "ab", "\uFFFDab"},
      {"a lead byte before ASCII", "\xB4" "a", "\uFFFDa"},
      {"a lead byte at the end", "a\xB4", "a\uFFFD"},
      {"a pair the table has nothing for", "\xA8\xC1", "\uFFFD"},
      {"bytes that start nothing", "\x80\xFF\xA0", "\uFFFD\uFFFD\uFFFD"},
  };
  for (const Case& c : cases) EXPECT_EQ(Eucjp_to_utf8(c.bytes), c.want) << c.what;
}

TEST(Eucjp, ACutCharacterWaitsForTheRest) {
  struct Case {
    std::string bytes;
    std::size_t complete;
  };
  const Case cases[] = {
      {"ab", 2},        {"a\xB4", 1},         {"a\xB4\xC1", 3}, {"\x8E", 0},    {"\x8E\xB1", 2},
      {"\x8F", 0},      {"\x8F\xB0", 0},      {"\x8F\xB0\xA1", 3}, {"\x8F" "a", 2}, {"\xB4" "a", 2},
  };
  for (const Case& c : cases) EXPECT_EQ(Eucjp_complete_prefix(c.bytes), c.complete) << c.bytes;
  // Decoding in two steps at that point gives what decoding at once gives.
  const std::string text = "\xB4\xC1\x8E\xB1\x8F\xB0\xA1\xBB\xFA";
  for (std::size_t cut = 0; cut <= text.size(); ++cut) {
    const std::string head = text.substr(0, cut);
    const std::size_t done = Eucjp_complete_prefix(head);
    EXPECT_EQ(Eucjp_to_utf8(head.substr(0, done)) + Eucjp_to_utf8(text.substr(done)), Eucjp_to_utf8(text)) << cut;
  }
}

std::string Sjis(std::string_view text, Sjis_encoder& encoder) {
  std::string out;
  Utf8_to_sjis(text, encoder, out);
  return out;
}

TEST(SjisEncoder, WritesWhatWindowsReads) {
  struct Case {
    const char* what;
    std::string text, want;
  };
  const Case cases[] = {
      {"ASCII", "a\\~\r\n", "a\\~\r\n"},
      {"kanji and kana", "漢字をたべる", "\x8A\xBF\x8E\x9A\x82\xF0\x82\xBD\x82\xD7\x82\xE9"},
      {"half-width katakana in one byte", "ｱﾟ", "\xB1\xDF"},
      {"the yen sign and the overline as ASCII", "¥‾", "\x5C\x7E"},
      {"the minus sign as the full-width hyphen-minus", "\u2212", "\x81\x7C"},
      {"NEC's ① and IBM's 纊 (Windows' own rows)", "①纊", "\x87\x40\xFA\x5C"},
      {"＼ (U+FF3C), not the ASCII backslash", "＼", "\x81\x5F"},
  };
  for (const Case& c : cases) {
    Sjis_encoder encoder;
    EXPECT_EQ(Sjis(c.text, encoder), c.want) << c.what;
    EXPECT_EQ(encoder.unmapped, 0u) << c.what;
  }
}

TEST(SjisEncoder, WhatItCannotHoldIsQuestionMarksCountedWithTheFirstLine) {
  Sjis_encoder encoder;
  EXPECT_EQ(Sjis("a\nb\n", encoder), "a\nb\n");
  // Blocks written one after the other count their lines as one text.
  EXPECT_EQ(Sjis("漢😀\n\xFF한", encoder), "\x8A\xBF?\n??");
  EXPECT_EQ(encoder.unmapped, 3u);
  EXPECT_EQ(encoder.first_line, 3u);
  // In HTML, a character reference (a stray byte has none: '?').
  Sjis_encoder html{true};
  EXPECT_EQ(Sjis("😀\xFF한", html), "&#128512;?&#54620;");
  EXPECT_EQ(html.unmapped, 3u);
  EXPECT_EQ(html.first_line, 1u);
}

TEST(SjisEncoder, EveryCharacterTheDecoderMakesComesBackAsItself) {
  // Every pair Shift_JIS has: its character, written and read again, is
  // the same character (a duplicate of NEC's or IBM's may come back as the
  // other pair, which Windows writes).
  std::size_t pairs = 0;
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    if (lead >= 0xA0 && lead < 0xE0) continue;
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      if (trail == 0x7F) continue;
      const std::string bytes{static_cast<char>(lead), static_cast<char>(trail)};
      const std::string text = Sjis_to_utf8(bytes);
      if (text == "\uFFFD") continue;
      Sjis_encoder encoder;
      const std::string again = Sjis(text, encoder);
      ASSERT_EQ(encoder.unmapped, 0u) << std::hex << lead << " " << trail;
      ASSERT_EQ(Sjis_to_utf8(again), text) << std::hex << lead << " " << trail;
      ++pairs;
    }
  }
  // The entries of tools/data/index-jis0208.txt outside the user-defined
  // area (lead bytes 0xF0-0xF9).
  EXPECT_EQ(pairs, 7724u);
}

}  // namespace
