// Known kanji: readings only where the reader needs them, through the real
// analyser and the built-in table.

#include <gtest/gtest.h>

#include "fixture_table.h"
#include "sub/output/gokana.h"
#include "sub/readings/known.h"

namespace {

Reading Knowing(int grade, std::vector<std::string> texts = {}, Reading_mode mode = Reading_mode::standard) {
  Reading reading;
  reading.Mode = mode;
  reading.Known = Known_kanji(grade, texts);
  return reading;
}

std::string Annotate(const std::string& text, const Reading& reading) {
  return Gokana(Ruby_config(), text, Builtin_table(), reading);
}

TEST(Known, GradesAndTheJoyoList) {
  EXPECT_EQ(Kanji_grade(U'日'), 1);
  EXPECT_EQ(Kanji_grade(U'漢'), 3);
  EXPECT_EQ(Kanji_grade(U'鬱'), 8);
  EXPECT_EQ(Kanji_grade(U'剥'), 8);
  EXPECT_EQ(Kanji_grade(U'嘘'), 0);
  EXPECT_EQ(Known_kanji(1, {}).size(), 80u);
  EXPECT_EQ(Known_kanji(6, {}).size(), 1026u);
  EXPECT_EQ(Known_kanji(8, {}).size(), 2140u);  // 2,136 and four everyday forms
  EXPECT_EQ(Known_kanji(0, {"日本語、ひらがな、日本。"}), (std::vector<std::int32_t>{U'日', U'本', U'語'}));
}

TEST(Known, WordsOfKnownKanjiGetNoReading) {
  const std::string text = "日本の学校で漢字を習う。";
  EXPECT_EQ(Annotate(text, Knowing(1)),
            "日本の学校で<ruby>漢字<rt>かんじ</rt></ruby>を<ruby>習<rt>なら</rt></ruby>う。");
  EXPECT_EQ(Annotate(text, Knowing(8)), text);
  // One reading over several kanji stays whole while one of them is new.
  EXPECT_EQ(Annotate("醤油", Knowing(8)), "<ruby>醤油<rt>しょうゆ</rt></ruby>");
}

TEST(Known, AMixedWordKeepsTheReadingsOfItsNewKanjiOnly) {
  // 見 known, 出 not: 出 keeps the reading it has without the setting.
  EXPECT_EQ(Annotate("見出しを読む", Knowing(0, {"見"})),
            "見<ruby>出<rt>だ</rt></ruby>しを<ruby>読<rt>よ</rt></ruby>む");
  EXPECT_EQ(Annotate("見出し", Knowing(0, {"見"}, Reading_mode::improved)), "見<ruby>出<rt>だ</rt></ruby>し");
  // A run that cannot be split keeps its one reading unless all is known.
  EXPECT_EQ(Annotate("大人しい", Knowing(0, {"大"}, Reading_mode::improved)), "<ruby>大人<rt>おとな</rt></ruby>しい");
  EXPECT_EQ(Annotate("大人しい", Knowing(1, {}, Reading_mode::improved)), "大人しい");
}

TEST(Known, AQuestionMarkFollowsTheSameRule) {
  EXPECT_EQ(Annotate("龘", Knowing(0)), "<ruby>龘<rt>?</rt></ruby>");
  EXPECT_EQ(Annotate("龘", Knowing(0, {"龘"})), "龘");
}

TEST(Known, WithoutTheSettingNothingChanges) {
  const std::string text = "日本の学校で漢字を習う。見出しを読む。";
  const std::string all =
      "<ruby>日本<rt>にっぽん</rt></ruby>の<ruby>学校<rt>がっこう</rt></ruby>で<ruby>漢字<rt>かんじ</rt></ruby>を"
      "<ruby>習<rt>なら</rt></ruby>う。<ruby>見<rt>み</rt></ruby><ruby>出<rt>だ</rt></ruby>しを<ruby>読<rt>よ</rt></ruby>む。";
  EXPECT_EQ(Annotate(text, Reading{}), all);
  EXPECT_EQ(Annotate(text, Knowing(0)), all);  // no grade and no texts: no kanji known
}

}  // namespace
