// Sequential voicing at the join of a native compound that the analyser
// cuts into its parts, in the improved mode, through the real analyser and
// the built-in table: the second part voiced, and the parts that stay
// plain (Lyman's law, the listed plain nouns, verbs not listed, verbs
// going on).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture_table.h"
#include "improved_cases.h"
#include "sub/output/gokana.h"
#include "sub/readings/improved.h"

namespace {

void Expect(const std::vector<Improved_case>& cases) { Expect_improved(Aozora_config(), cases); }

TEST(Rendaku, ANativeNounOfOneKanjiVoicesAfterTheFirstPart) {
  Expect({
      // After a kanji read kun, a noun in kana, a verb's noun form, a word
      // in katakana and a word of several kanji.
      {"夏空を見上げる。", "｜夏《なつ》｜空《ぞら》を｜見《み》｜上《あ》げる。"},
      {"谷底に落ちた。", "｜谷《たに》｜底《ぞこ》に｜落《お》ちた。"},
      {"海亀が泳ぐ。", "｜海《うみ》｜亀《がめ》が｜泳《およ》ぐ。"},
      {"ゆかり塩の味。", "ゆかり｜塩《じお》の｜味《あじ》。"},
      {"荒れ寺に住む。", "｜荒《あ》れ｜寺《でら》に｜住《す》む。"},
      {"デョーデョー鳥だ。", "デョーデョー｜鳥《どり》だ。"},
      {"運動靴を履く。", "｜運動《うんどう》｜靴《ぐつ》を｜履《は》く。"},
  });
}

TEST(Rendaku, AListedVerbVoicesAsTheNounOfTheCompound) {
  Expect({
      {"流し斬りが決まる。", "｜流《なが》し｜斬《ぎ》りが｜決《き》まる。"},
      {"十文字斬りを見た。", "｜十文字《じゅうもんじ》｜斬《ぎ》りを｜見《み》た。"},
      {"べた褒めをする。", "べた｜褒《ぼ》めをする。"},
      {"ジョジョ立ちだ。", "ジョジョ｜立《だ》ちだ。"},
      {"膝立ちで待つ。", "｜膝《ひざ》｜立《だ》ちで｜待《ま》つ。"},
      {"暑気払いに行く。", "｜暑気《しょき》｜払《ばら》いに｜行《い》く。"},
      {"魔女狩りの時代。", "｜魔女《まじょ》｜狩《が》りの｜時代《じだい》。"},
  });
}

TEST(Rendaku, TheRookOfAShogiOpeningVoicesAfterWhereItStands) {
  Expect({
      {"振り飛車にした。", "｜振《ふ》り｜飛車《びしゃ》にした。"},
      {"四間飛車を使う。", "｜四間《しけん》｜飛車《びしゃ》を｜使《つか》う。"},
      {"飛車を打つ。", "｜飛車《ひしゃ》を｜打《う》つ。"},
  });
}

TEST(Rendaku, PartsThatStayPlain) {
  Expect({
      // Listed plain nouns: the doer, the way, and 姫, 旅.
      {"書き手の思い。", "｜書《か》き｜手《て》の｜思《おも》い。"},
      {"歩き方が変だ。", "｜歩《ある》き｜方《かた》が｜変《へん》だ。"},
      {"人魚姫の話。", "｜人魚《にんぎょ》｜姫《ひめ》の｜話《はなし》。"},
      {"眠り姫が眠る。", "｜眠《ねむ》り｜姫《ひめ》が｜眠《ねむ》る。"},
      {"一人旅に出る。", "｜一人《ひとり》｜旅《たび》に｜出《で》る。"},
      // Lyman's law: a voiced kana in the part already.
      {"コンクリート壁に当たる。", "コンクリート｜壁《かべ》に｜当《あ》たる。"},
      {"人探しをする。", "｜人《ひと》｜探《さが》しをする。"},
      // Verbs after their object, not listed.
      {"旗振り役になる。", "｜旗《はた》｜振《ふ》り｜役《やく》になる。"},
      {"羊飼いが歌う。", "｜羊《ひつじ》｜飼《か》いが｜歌《うた》う。"},
      {"胡椒挽きを買う。", "｜胡椒《こしょう》｜挽《ひ》きを｜買《か》う。"},
      // A listed verb going on as a verb, and verbs joined into one.
      {"湯気立ちのぼる。", "｜湯気《ゆげ》｜立《た》ちのぼる。"},
      {"辿り着いた。", "｜辿《たど》り｜着《つ》いた。"},
      // Not after a word of time or a name's honorific.
      {"今日雨が降る。", "｜今日《きょう》｜雨《あめ》が｜降《ふ》る。"},
      {"彼女様が来た。", "｜彼女《かのじょ》｜様《さま》が｜来《き》た。"},
  });
}

}  // namespace
