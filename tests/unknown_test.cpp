// Kanji words the analyser does not know, in the improved mode, through
// the real analyser and the built-in table: compounds read with their
// kanji's main on readings, and the words that must keep no reading.
// The compounds are rare or made up, so that no dictionary of the
// analyser lists them.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "fixture_table.h"
#include "improved_cases.h"
#include "sub/output/gokana.h"
#include "sub/readings/improved.h"

namespace {

const Config kAozora = Aozora_config();

void Expect(const std::vector<Improved_case>& cases) { Expect_improved(Aozora_config(), cases); }

TEST(Unknown, CompoundsOfJoyoKanjiTakeTheirMainOnReadings) {
  Expect({
      {"醸香が漂う。", "｜醸香《じょうこう》が｜漂《ただよ》う。"},
      {"賓館に泊まる。", "｜賓館《ひんかん》に｜泊《と》まる。"},
      {"哀吟を聞く。", "｜哀吟《あいぎん》を｜聞《き》く。"},
      {"戚族の集い。", "｜戚族《せきぞく》の｜集《つど》い。"},
      // Before する, and as the analyser's guess of an organisation.
      {"摯誠する。", "｜摯誠《しせい》する。"},
      {"賓版", "｜賓版《ひんぱん》"},
      // The form the Joyo list prints (剝) reads as the one in common use
      // (剥).
      {"剝皮する。", "｜剝皮《はくひ》する。"},
  });
}

TEST(Unknown, OnReadingsJoinAsInOneWord) {
  Expect({
      // く before k, つ before k, s and t: the small tsu.
      {"爆殻を拾う。", "｜爆殻《ばっかく》を｜拾《ひろ》う。"},
      {"窟宅に住む。", "｜窟宅《くったく》に｜住《す》む。"},
      {"蔑笑を浮かべる。", "｜蔑笑《べっしょう》を｜浮《う》かべる。"},
      // h after ん is half-voiced; つ before a voiced kana stays.
      {"嘆悲する。", "｜嘆悲《たんぴ》する。"},
      {"迭代した。", "｜迭代《てつだい》した。"},
  });
}

TEST(Unknown, ALoneKanjiIsReadWhereNoOkuriganaCanFollow) {
  Expect({
      {"国の璽を押す。", "｜国《くに》の｜璽《じ》を｜押《お》す。"},
      {"窟の奥。", "｜窟《くつ》の｜奥《おく》。"},
      {"錮へ", "｜錮《こ》へ"},
  });
}

TEST(Unknown, WordsWithoutASoundGuessKeepNoReading) {
  Expect({
      // Kana after the kanji that may be its okurigana.
      {"布を燥ぐ。", "｜布《ぬの》を｜燥《?》ぐ。"},
      {"子供が燥いで走る。", "｜子供《こども》が｜燥《?》いで｜走《はし》る。"},
      // A kanji with no on reading in the Joyo list.
      {"彙纂を読む。", "｜彙纂《?》を｜読《よ》む。"},
      {"雹を見た。", "｜雹《?》を｜見《み》た。"},
      // Names: after a family name, before a given name, a title or a
      // place's suffix.
      {"高橋醸香です。", "｜高橋《たかはし》｜醸香《?》です。"},
      {"醸香太郎", "｜醸香《?》｜太郎《たろう》"},
      {"醸香様が来た。", "｜醸香《?》｜様《さま》が｜来《き》た。"},
      {"醸香君", "｜醸香《?》｜君《きみ》"},
      {"醸香町に行く。", "｜醸香《?》｜町《まち》に｜行《い》く。"},
      {"小鳥遊さん", "｜小鳥《ことり》｜遊《?》さん"},
  });
}

TEST(Unknown, TheStandardModeKeepsNoReading) {
  EXPECT_EQ(Gokana(kAozora, "爆殻を拾う。", Builtin_table()), "｜爆殻《?》を｜拾《ひろ》う。");
}

}  // namespace
