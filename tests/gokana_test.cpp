// The annotation pass through the real analyser.

#include <gtest/gtest.h>

#include <thread>

#include "fixture_table.h"
#include "sub/output/gokana.h"

namespace {

const Csvlist& Table() {
  static const Csvlist table = Fixture_table();
  return table;
}

std::string Annotate(std::string_view text, const Config& markup = Ruby_config()) {
  return Gokana(markup, text, Table());
}

TEST(Gokana, AnnotatesWordsWithRubyMarkup) {
  const std::pair<std::string, std::string> cases[] = {
      {"漢字を食べる", "<ruby>漢字<rt>かんじ</rt></ruby>を<ruby>食<rt>た</rt></ruby>べる"},
      {"日帰り", "<ruby>日<rt>ひ</rt></ruby><ruby>帰<rt>がえ</rt></ruby>り"},
      {"話し合い", "<ruby>話<rt>はなし</rt></ruby>し<ruby>合<rt>あ</rt></ruby>い"},
      // ー is no katakana letter and stays in the folded reading.
      {"頁", "<ruby>頁<rt>ぺーじ</rt></ruby>"},
      // An all-kanji word that the dictionary lacks has no reading.
      {"龘龘", "<ruby>龘龘<rt>?</rt></ruby>"},
      {"テレビ", "テレビ"},
      {"ガス代", "ガス<ruby>代<rt>だい</rt></ruby>"},
      {"", ""},
  };
  for (const auto& [in, want] : cases) EXPECT_EQ(Annotate(in), want) << in;
}

TEST(Gokana, TextWithoutKanjiComesBackByteForByte) {
  const std::string texts[] = {
      "ひらがな と カタカナ、そして ASCII 123!\n",
      "  two  spaces\tand\ttabs\r\nCR LF\rlone CR\n\n",
      "\u3000ぜんかく\u3000くうはく\u3000",
      std::string("NUL\0inside", 10),
      "stray \xff\xfe bytes \xe3\x81 cut \xf0\x9f",
  };
  for (const std::string& text : texts) EXPECT_EQ(Annotate(text), text);
}

TEST(Gokana, WrapsByTheReadingAndGroupMarks) {
  struct Case {
    Config markup;
    std::string text;
    std::string want;
  };
  const Case cases[] = {
      // No reading mark: every token output lacking the group mark is wrapped.
      {{"", "", "[", "]"}, "は", "[は]"},
      {{"", "", "[", "]"}, "は 漢字", "[は][ ][漢字かんじ]"},
      // No group mark: nothing is ever wrapped.
      {{"(", ")", "", "]"}, "漢字は", "漢字(かんじ)は"},
      {{"", "", "", "]"}, "漢字は", "漢字かんじは"},
      // The group mark inside the reading prevents the wrap.
      {{"(", ")", "?", "!"}, "龘龘", "龘龘(?)"},
      // A token that carries the reading mark itself is wrapped.
      {{"《", "》", "|", ""}, "《は》", "|《は》"},
      {{"(", ")", "<", ">"}, "日帰り", "<日(ひ)><帰(がえ)>り"},
  };
  for (const Case& c : cases) EXPECT_EQ(Annotate(c.text, c.markup), c.want) << c.text;
}

TEST(Gokana, FirstCallsFromTwoThreadsShareOneDictionary) {
  // Each ctest run is a fresh process, so this is the first use.
  std::string a, b;
  std::thread first([&] { a = Annotate("漢字を食べる"); });
  std::thread second([&] { b = Annotate("漢字を食べる"); });
  first.join();
  second.join();
  EXPECT_EQ(a, "<ruby>漢字<rt>かんじ</rt></ruby>を<ruby>食<rt>た</rt></ruby>べる");
  EXPECT_EQ(a, b);
}

}  // namespace
