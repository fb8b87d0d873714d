// The forms of kanji that the dictionary and the kanji table hold
// (variants_table.inc), and the text the analyser reads with them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sub/readings/variants.h"

namespace {

TEST(Variants, EachKanjiTakesTheFormTheDictionaryOrTheTableHolds) {
  struct Case {
    char32_t written;
    char32_t analysed;  // 0: the dictionary holds it as it is, or no form
    char32_t table;     // 0: the table has its row, or no form has one
  };
  const Case cases[] = {
      // The 2010 list's forms: the table holds them, the dictionary the
      // forms most text uses, and each finds the other.
      {U'𠮟', U'叱', 0},  // Unihan's kZVariant, and four bytes against three
      {U'叱', 0, U'𠮟'},
      {U'剝', U'剥', 0},  // the reviewed list: Unihan has only the Chinese simplified form
      {U'剥', 0, U'剝'},
      {U'塡', U'填', 0},
      {U'髙', U'高', U'高'},  // kSemanticVariant
      // Of 埼 崎 嵜 碕, the one that Morohashi calls the same kanji.
      {U'﨑', U'崎', U'崎'},
      {U'鷗', U'鴎', 0},  // reviewed; 鴎 is no kanji of the 2010 list
      {U'德', U'徳', U'徳'},
      // The dictionary has 邊 in its names (渡邊), which keep their readings.
      {U'邊', 0, U'辺'},
      {U'邉', 0, U'辺'},
      {U'𠮷', U'吉', U'吉'},
      // Compatibility ideographs and radicals, decomposed.
      {U'\uFA10', U'塚', U'塚'},
      {U'\uFA1B', U'福', U'福'},
      {U'\u2F47', U'日', U'日'},
      {U'\U0002F83A', U'叱', U'𠮟'},
      // No form known, or held as it is.
      {U'龘', 0, 0},
      {U'高', 0, 0},
      {U'a', 0, 0},
      {U'あ', 0, 0},
  };
  for (const Case& c : cases) {
    const auto code = static_cast<std::int32_t>(c.written);
    EXPECT_EQ(Analysed_form(code), static_cast<std::int32_t>(c.analysed)) << std::hex << code;
    EXPECT_EQ(Table_form(code), static_cast<std::int32_t>(c.table)) << std::hex << code;
  }
  EXPECT_EQ(Analysed_form(std::string_view("𠮟")), "叱");
  EXPECT_EQ(Analysed_form(std::string_view("漢")), "漢");
  // Not one character: as it is.
  EXPECT_EQ(Analysed_form(std::string_view("𠮟𠮟")), "𠮟𠮟");
  EXPECT_EQ(Analysed_form(std::string_view("")), "");
}

TEST(Variants, TheAnalysedTextMapsEachOfItsBytesBackToTheText) {
  struct Case {
    std::string text;
    std::string analysed;
    std::vector<std::size_t> offsets;  // empty: the same as the analysed text's
  };
  const Case cases[] = {
      {"", "", {}},
      {"漢字とかな", "漢字とかな", {}},
      // Forms of the same length keep every offset.
      {"髙橋と剝がす", "高橋と剥がす", {}},
      // 𠮟 (4 bytes) read as 叱 (3): its three bytes give its start.
      {"a𠮟る", "a叱る", {0, 1, 1, 1, 5, 6, 7, 8}},
      {"剝𠮟", "剥叱", {0, 1, 2, 3, 3, 3, 7}},
      // A compatibility ideograph of the supplement, 4 bytes, as 叱 too.
      {"\U0002F83A\U0002F83A", "叱叱", {0, 0, 0, 4, 4, 4, 8}},
      // Bytes that are no character stay as they are, where they are.
      {"\xff𠮟\xf0\xa0\xae", "\xff叱\xf0\xa0\xae", {0, 1, 1, 1, 5, 6, 7, 8}},
  };
  for (const Case& c : cases) {
    std::string analysed = "left over";
    std::vector<std::size_t> offsets = {42};
    Analysed_text(c.text, analysed, offsets);
    EXPECT_EQ(analysed, c.analysed) << c.text;
    EXPECT_EQ(offsets, c.offsets) << c.text;
  }
}

}  // namespace
