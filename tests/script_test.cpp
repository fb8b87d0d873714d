// Script classes, kana folding and word classes.

#include <gtest/gtest.h>

#include "sub/readings/script.h"

namespace {

// Checks the script functions against fixed tables of input and wanted result. The code point
// table covers the three script predicates; the later tests pass UTF-8 strings, broken ones too,
// to the functions that fold kana or class words. The checks are EXPECTs, so one failing row
// doesn't hide the rows after it.
struct ScriptCase {
  std::int32_t code;
  bool kanji, katakana, hiragana;
};

TEST(Script, MembershipFollowsTheScriptPropertyOnly) {
  // Many rows sit on both sides of a range's edge: 0x3029 is kanji and 0x302A is not. No row sets
  // more than one flag, and marks such as 0x30FC set none. The last rows, -1 and 0x7FFFFFFF, lie
  // outside Unicode and must still get a plain false.
  const ScriptCase cases[] = {
      {0x4E00, true, false, false},   {0x9FFF, true, false, false},   {0x3005, true, false, false},
      {0x3007, true, false, false},   {0x3006, false, false, false},  {0x3021, true, false, false},
      {0x3029, true, false, false},   {0x302A, false, false, false},  {0x3038, true, false, false},
      {0x303B, true, false, false},   {0x303C, false, false, false},  {0x2E80, true, false, false},
      {0x2E9A, false, false, false},  {0x2FD5, true, false, false},   {0xF900, true, false, false},
      {0xFA6E, false, false, false},  {0x16FE2, true, false, false},  {0x16FE4, false, false, false},
      {0x16FF1, true, false, false},  {0x20B9F, true, false, false},  {0x323AF, true, false, false},
      {0x323B0, false, false, false}, {0x30A0, false, false, false},  {0x30A1, false, true, false},
      {0x30FA, false, true, false},   {0x30FB, false, false, false},  {0x30FC, false, false, false},
      {0x30FD, false, true, false},   {0x30FF, false, true, false},   {0x31F0, false, true, false},
      {0x32D0, false, true, false},   {0x32FF, false, false, false},  {0x3357, false, true, false},
      {0xFF66, false, true, false},   {0xFF70, false, false, false},  {0xFF71, false, true, false},
      {0xFF9D, false, true, false},   {0xFF9E, false, false, false},  {0x3099, false, false, false},
      {0x309C, false, false, false},  {0x1AFF4, false, false, false}, {0x1B000, false, true, false},
      {0x1B001, false, false, true},  {0x1B167, false, true, false},  {0x3041, false, false, true},
      {0x3096, false, false, true},   {0x3097, false, false, false},  {0x309F, false, false, true},
      {0x1F200, false, false, true},  {0x0041, false, false, false},  {-1, false, false, false},
      {0x7FFFFFFF, false, false, false},
  };
  for (const ScriptCase& c : cases) {
    // The hex flag stays on for the code, so a failure names its row as U+4e00; -1 shows as
    // ffffffff.
    SCOPED_TRACE(testing::Message() << std::hex << "U+" << c.code);
    EXPECT_EQ(IsKanji(c.code), c.kanji);
    EXPECT_EQ(IsKatakana(c.code), c.katakana);
    EXPECT_EQ(IsHiragana(c.code), c.hiragana);
  }
}

TEST(Script, KatakanaToHiraganaShiftsTheWholeScript) {
  // Katakana moves down by 0x60, U+30AB to U+304B, even where no hiragana waits: half-width U+FF76
  // becomes the digit U+FF16. Each malformed byte turns into one U+FFFD. The literal is split
  // after \xff because b would be read as another hex digit, and the last row gives its 7 bytes
  // since a NUL would end it early.
  const std::pair<std::string, std::string> cases[] = {
      {"カンジ", "かんじ"},
      {"コーヒー", "こーひー"},
      {"ヴ", "ゔ"},
      {"ヶ", "ゖ"},
      {"ァ", "ぁ"},
      {"ヽヾヿ", "ゝゞゟ"},
      {"ヷ", "\u3097"},
      {"ｶ", "６"},
      {"ｦ", "＆"},
      {"ｰ", "ｰ"},
      {"・", "・"},
      {"\u32D0", "\u3270"},
      {"\u3300", "\u32A0"},
      {"ひらがな漢字", "ひらがな漢字"},
      {"", ""},
      {"a\xff" "b", "a\uFFFD" "b"},
      {"\xe3\x82", "\uFFFD\uFFFD"},
      {std::string("ア\0イ", 7), std::string("あ\0い", 7)},
  };
  for (const auto& [in, want] : cases) EXPECT_EQ(KatakanaToHiragana(in), want) << in;
}

TEST(Script, DisstringClassifiesTheFirstCharacter) {
  EXPECT_EQ(Disstring("漢字"), 2);
  EXPECT_EQ(Disstring("𠮟"), 2);
  EXPECT_EQ(Disstring("カ"), 1);
  EXPECT_EQ(Disstring("ｶ"), 1);
  EXPECT_EQ(Disstring("か漢"), 0);
  EXPECT_EQ(Disstring("ー"), 0);
  // The digit is class 0, although Divtango writes "2" in its list for a kanji.
  EXPECT_EQ(Disstring("2"), 0);
  EXPECT_EQ(Disstring("\xe6\xbc"), 0);  // a kanji cut short is no kanji
}

TEST(Script, DivtangoListsCharactersAndClassifiesTheWord) {
  struct Case {
    std::string text;
    std::vector<std::string> list;
    int word_class;
  };
  // Class 2 is kanji throughout, 0 has neither kanji nor katakana, and 1 is a mix or katakana. A
  // real digit 2 looks like a kanji in the list, so only class 1 tells 2日目 from three kanji.
  // Malformed bytes stay as they are, with no U+FFFD.
  const Case cases[] = {
      {"漢字", {"2", "2"}, 2},
      {"食べる", {"2", "べ", "る"}, 1},
      {"ひらがな", {"ひ", "ら", "が", "な"}, 0},
      {"テレビ", {"テ", "レ", "ビ"}, 1},
      {"コーヒー", {"コ", "ー", "ヒ", "ー"}, 1},
      {"ヶ月", {"ヶ", "2"}, 1},
      {"々", {"2"}, 2},
      {"〆", {"〆"}, 0},
      {"", {}, 0},
      {"2日目", {"2", "2", "2"}, 1},
      {"𠮟る", {"2", "る"}, 1},
      {"a\xff漢", {"a", "\xff", "2"}, 1},
      {"\xe6\xbc\xa2\xe5", {"2", "\xe5"}, 1},
  };
  for (const Case& c : cases) {
    const auto [list, word_class] = Divtango(c.text);
    EXPECT_EQ(list, c.list) << c.text;
    EXPECT_EQ(word_class, c.word_class) << c.text;
  }
}

}  // namespace
