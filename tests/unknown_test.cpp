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
      {"布を燥ぐ。", "｜布《ぬの》を燥ぐ。"},
      {"子供が燥いで走る。", "｜子供《こども》が燥いで｜走《はし》る。"},
      // A lone kanji with no on reading in the Joyo list.
      {"雹を見た。", "雹を｜見《み》た。"},
      // Names: after a family name, before a given name, a title or a
      // place's suffix.
      {"高橋醸香です。", "｜高橋《たかはし》醸香です。"},
      {"醸香太郎", "醸香｜太郎《たろう》"},
      {"醸香様が来た。", "醸香｜様《さま》が｜来《き》た。"},
      {"醸香君", "醸香｜君《きみ》"},
      {"醸香町に行く。", "醸香｜町《まち》に｜行《い》く。"},
      {"小鳥遊さん", "｜小鳥《ことり》遊さん"},
  });
}

TEST(Unknown, KanjiOutsideTheJoyoListTakeTheDictionarysOnReadingInACompound) {
  Expect({
      // 哭 from 痛哭 and 鬼哭, 棲 from 同棲 and 棲息, 憑 from 憑依 and 証憑,
      // 瀑 from 瀑布 and 飛瀑: beside a Joyo kanji.
      {"哭声が響く。", "｜哭声《こくせい》が｜響《ひび》く。"},
      {"棲地を探す。", "｜棲地《せいち》を｜探《さが》す。"},
      {"憑拠を示す。", "｜憑拠《ひょうきょ》を｜示《しめ》す。"},
      {"瀑声が聞こえる。", "｜瀑声《ばくせい》が｜聞《き》こえる。"},
      // 纂 from 編纂 and 論纂 beside 彙, a Joyo kanji since 2010.
      {"彙纂を読む。", "｜彙纂《いさん》を｜読《よ》む。"},
      // Two of them; 饉 is read from 飢饉 and, once 饑 has its reading, 饑饉.
      {"哭憐する。", "｜哭憐《こくれん》する。"},
      {"饉年", "｜饉年《きんねん》"},
      // They join as Joyo kanji do: the small tsu, h half-voiced after ん.
      {"哭泣した。", "｜哭泣《こっきゅう》した。"},
      {"燦発した。", "｜燦発《さんぱつ》した。"},
  });
}

TEST(Unknown, KanjiOutsideTheJoyoListWithoutASoundGuessKeepNoReading) {
  Expect({
      // No Sino-Japanese word of the dictionary shows a reading for 頸 or
      // 霖 (頸 is in its names only).
      {"頸椎を痛めた。", "頸椎を｜痛《いた》めた。"},
      {"霖雨が続く。", "霖雨が｜続《つづ》く。"},
      // Beside a Joyo kanji with kun readings only.
      {"棲畑を耕す。", "棲畑を｜耕《たがや》す。"},
      // Alone, even where no okurigana can follow: a lone rare kanji is
      // more often a kun word.
      {"国の哭を聞く。", "｜国《くに》の哭を｜聞《き》く。"},
      {"瞰の字", "瞰の｜字《じ》"},
      {"憐。", "憐。"},
      // Names stay names.
      {"哭声様が来た。", "哭声｜様《さま》が｜来《き》た。"},
      {"高橋哭声です。", "｜高橋《たかはし》哭声です。"},
  });
}

TEST(Unknown, TheStandardModeKeepsNoReading) {
  EXPECT_EQ(Gokana(kAozora, "爆殻を拾う。", Builtin_table()), "｜爆殻《?》を｜拾《ひろ》う。");
  EXPECT_EQ(Gokana(kAozora, "哭泣した。", Builtin_table()), "｜哭泣《?》した。");
}

}  // namespace
