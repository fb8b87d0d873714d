// The improved reading mode through the real analyser and the built-in
// table, and the standard mode beside it, unchanged.

#include <gtest/gtest.h>

#include "fixture_table.h"
#include "sub/output/gokana.h"
#include "sub/readings/improved.h"

namespace {

const Reading kImproved = Improved_reading();

struct Case {
  std::string text;
  std::string improved;  // ruby markup; "=" marks the standard output as the same
};

void Expect(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    EXPECT_EQ(Gokana(Ruby_config(), c.text, Builtin_table(), kImproved), c.improved) << c.text;
  }
}

TEST(Improved, KanaAnchorTheReadingOfEachKanjiRun) {
  Expect({
      {"話し", "<ruby>話<rt>はな</rt></ruby>し"},
      {"立ち食い", "<ruby>立<rt>た</rt></ruby>ち<ruby>食<rt>ぐ</rt></ruby>い"},
      {"覗く", "<ruby>覗<rt>のぞ</rt></ruby>く"},
      {"嬉しい", "<ruby>嬉<rt>うれ</rt></ruby>しい"},
      {"お母さん", "お<ruby>母<rt>かあ</rt></ruby>さん"},
      {"真っ赤", "<ruby>真<rt>ま</rt></ruby>っ<ruby>赤<rt>か</rt></ruby>"},
      // No table reading of 大 and 人 makes up おとな: one reading over both.
      {"大人しい", "<ruby>大人<rt>おとな</rt></ruby>しい"},
      // The table splits a run where it makes up the part exactly.
      {"申し込み", "<ruby>申<rt>もう</rt></ruby>し<ruby>込<rt>こ</rt></ruby>み"},
      {"食べる", "<ruby>食<rt>た</rt></ruby>べる"},
  });
}

TEST(Improved, NumbersWithCountersReadAsJapaneseReadsThem) {
  Expect({
      {"一人", "<ruby>一人<rt>ひとり</rt></ruby>"},
      {"二人", "<ruby>二人<rt>ふたり</rt></ruby>"},
      {"三本", "<ruby>三本<rt>さんぼん</rt></ruby>"},
      {"一匹", "<ruby>一匹<rt>いっぴき</rt></ruby>"},
      {"九時", "<ruby>九時<rt>くじ</rt></ruby>"},
      {"二日", "<ruby>二日<rt>ふつか</rt></ruby>"},
      {"二十日", "<ruby>二十日<rt>はつか</rt></ruby>"},
      {"3月", "3<ruby>月<rt>がつ</rt></ruby>"},
      {"3月1日", "3<ruby>月<rt>がつ</rt></ruby>1<ruby>日<rt>ついたち</rt></ruby>"},
      {"３本", "３<ruby>本<rt>ぼん</rt></ruby>"},
      {"1本", "1<ruby>本<rt>ぽん</rt></ruby>"},
      // A day's reading is not shared between digits and 日.
      {"2日目", "2<ruby>日<rt>ふつか</rt></ruby><ruby>目<rt>め</rt></ruby>"},
      {"5月15日", "5<ruby>月<rt>がつ</rt></ruby>15<ruby>日<rt>にち</rt></ruby>"},
      // After a month that the analyser reads whole.
      {"四月一日", "<ruby>四月<rt>しがつ</rt></ruby><ruby>一日<rt>ついたち</rt></ruby>"},
      {"百二十本", "<ruby>百二十本<rt>ひゃくにじゅっぽん</rt></ruby>"},
      {"三日間", "<ruby>三日間<rt>みっかかん</rt></ruby>"},
      {"3日間", "3<ruby>日間<rt>みっかかん</rt></ruby>"},
      {"15日間", "15<ruby>日間<rt>にちかん</rt></ruby>"},
      // A fraction is no count of minutes.
      {"三分の一", "<ruby>三<rt>さん</rt></ruby><ruby>分<rt>ぶん</rt></ruby>の<ruby>一<rt>いち</rt></ruby>"},
  });
}

TEST(Improved, AmbiguousNumbersKeepTheAnalysersReading) {
  // 十分: enough, or ten minutes; 一日: one day, or the first of a month.
  for (const std::string text : {"十分", "一日"}) {
    EXPECT_EQ(Gokana(Ruby_config(), text, Builtin_table(), kImproved), Gokana(Ruby_config(), text, Builtin_table()))
        << text;
  }
}

TEST(Improved, TheIterationMarkIsReadWithItsKanji) {
  Expect({
      {"赤々と", "<ruby>赤々<rt>あかあか</rt></ruby>と"},
      // A native reading is voiced in the repeat, a Sino-Japanese one not.
      {"黒々と", "<ruby>黒々<rt>くろぐろ</rt></ruby>と"},
      {"星々", "<ruby>星々<rt>ほしぼし</rt></ruby>"},
      {"人々", "<ruby>人々<rt>ひとびと</rt></ruby>"},
  });
}

TEST(Improved, NoQuestionMarkWhereTheAnalyserHasAReading) {
  for (const std::string text : {"剥がす", "嬉しい", "お母さん", "覗く", "填める", "頬張る", "叱る"}) {
    const std::string out = Gokana(Ruby_config(), text, Builtin_table(), kImproved);
    EXPECT_EQ(out.find('?'), std::string::npos) << text << " -> " << out;
  }
}

TEST(Improved, StandardModeKeepsItsOwnAlignment) {
  struct Both {
    std::string text, standard, improved;
  };
  const Both cases[] = {
      {"話し", "<ruby>話<rt>はなし</rt></ruby>し", "<ruby>話<rt>はな</rt></ruby>し"},
      {"一人", "<ruby>一<rt>いち</rt></ruby><ruby>人<rt>にん</rt></ruby>", "<ruby>一人<rt>ひとり</rt></ruby>"},
      {"3月", "3<ruby>月<rt>つき</rt></ruby>", "3<ruby>月<rt>がつ</rt></ruby>"},
  };
  for (const Both& c : cases) {
    EXPECT_EQ(Gokana(Ruby_config(), c.text, Builtin_table()), c.standard) << c.text;
    EXPECT_EQ(Gokana(Ruby_config(), c.text, Builtin_table(), kImproved), c.improved) << c.text;
  }
}

std::string Repeat(std::string_view s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Words whose kana leave a reading countless ways of being cut: every way
// is looked at once at most, within the budget, and the output is the one
// the whole search would give.
TEST(Improved, TheSearchOfAWordsCutsIsBounded) {
  // 21 kanji among kana whose reading is all あ: the last kana, う, fits
  // nowhere, which the search finds at each of ~10^13 ways without the
  // places it knows to be dead ends. No split, so the standard alignment.
  const std::string word = Repeat("漢あ", 20) + "漢う";
  Anchored_search search;
  EXPECT_EQ(Anchored_token(word, Repeat("あ", 63), Ruby_config(), Builtin_table(), {}, &search), std::nullopt);
  EXPECT_FALSE(search.over_budget);
  EXPECT_LE(search.nodes, 25000u);
  const std::string standard = Repeat("<ruby>漢<rt>?</rt></ruby>あ", 20) + "<ruby>漢<rt>?</rt></ruby>う";
  for (const Reading& readmode : {Reading{}, kImproved}) {
    std::string out;
    Append_token_output(word, Repeat("ア", 63), Ruby_config(), Builtin_table(), out, readmode);
    EXPECT_EQ(out, standard);
  }

  // One kanji run: 乳 reads ち or ちち, so the first 30 share out 45 ち in
  // ~10^9 ways, and 漢 takes the rest in none. One reading over the run.
  const std::string run = Repeat("乳", 30) + "漢あ";
  search = {};
  EXPECT_EQ(Anchored_token(run, Repeat("ち", 45) + "あ", Ruby_config(), Builtin_table(), {}, &search),
            "<ruby>" + Repeat("乳", 30) + "漢<rt>" + Repeat("ち", 45) + "</rt></ruby>あ");
  EXPECT_FALSE(search.over_budget);
  EXPECT_LE(search.nodes, 5000u);
}

TEST(Improved, AWordBeyondTheBudgetIsLeftToTheStandardAlignment) {
  // 立ち食い takes 15 steps: with 15 it is shared out, with 14 not.
  Anchored_search search;
  search.budget = 15;
  EXPECT_EQ(Anchored_token("立ち食い", "たちぐい", Ruby_config(), Builtin_table(), {}, &search),
            "<ruby>立<rt>た</rt></ruby>ち<ruby>食<rt>ぐ</rt></ruby>い");
  EXPECT_EQ(search.nodes, 15u);
  EXPECT_FALSE(search.over_budget);
  search.budget = 14;
  EXPECT_EQ(Anchored_token("立ち食い", "たちぐい", Ruby_config(), Builtin_table(), {}, &search), std::nullopt);
  EXPECT_TRUE(search.over_budget);
  EXPECT_EQ(search.nodes, 15u);  // the step that found the budget spent

  // Long words of the dictionary and of words files stay far below it.
  const std::pair<std::string, std::string> words[] = {
      {"東京特許許可局長の今日の急遽休暇許可拒否", "とうきょうとっきょきょかきょくちょうのきょうのきゅうきょきゅうかきょかきょひ"},
      {"お客様は神様です", "おきゃくさまはかみさまです"},
  };
  for (const auto& [word, reading] : words) {
    search = {};
    EXPECT_NE(Anchored_token(word, reading, Ruby_config(), Builtin_table(), {}, &search), std::nullopt) << word;
    EXPECT_LE(search.nodes, kMaxAnchoredNodes / 1000) << word;
  }
}

}  // namespace
