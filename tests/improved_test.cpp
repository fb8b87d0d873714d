// The improved reading mode through the real analyser and the built-in
// table, and the standard mode beside it, unchanged.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "fixture_table.h"
#include "improved_cases.h"
#include "sub/output/gokana.h"
#include "sub/readings/improved.h"

namespace {

const Reading kImproved = Improved_reading();

void Expect(const std::vector<Improved_case>& cases) { Expect_improved(Ruby_config(), cases); }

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

TEST(Improved, ALastKanjiOfItsOwnAfterAWordReadWhole) {
  Expect({
      {"紅葉狩り", "<ruby>紅葉<rt>もみじ</rt></ruby><ruby>狩<rt>が</rt></ruby>り"},
      {"湯桶読み", "<ruby>湯桶<rt>ゆとう</rt></ruby><ruby>読<rt>よ</rt></ruby>み"},
      // Two kanji read as one word stay one.
      {"大人しい", "<ruby>大人<rt>おとな</rt></ruby>しい"},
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

// Aozora markup (｜漢字《かんじ》), as `furigana --format aozora` writes it.
void Expect_aozora(const std::vector<Improved_case>& cases) { Expect_improved(Aozora_config(), cases); }

TEST(Improved, NumbersWithoutACounterAreReadWhole) {
  Expect_aozora({
      {"一日中雨が降りそうなので、三百円の傘を一本買った。",
       "｜一日中《いちにちじゅう》｜雨《あめ》が｜降《ふ》りそうなので、｜三百円《さんびゃくえん》の｜傘《かさ》を"
       "｜一本《いっぽん》｜買《か》った。"},
      {"三百メートル", "｜三百《さんびゃく》メートル"},
      {"六百から八百です", "｜六百《ろっぴゃく》から｜八百《はっぴゃく》です"},
      {"三百の管", "｜三百《さんびゃく》の｜管《くだ》"},
      {"一千万", "｜一千万《いっせんまん》"},
      {"何百", "｜何百《なんびゃく》"},
      {"一兆を超え", "｜一兆《いっちょう》を｜超《こ》え"},
      {"八兆円", "｜八兆円《はっちょうえん》"},
      {"千兆", "｜千兆《せんちょう》"},
      // 十 and 百 before a voiceless k; 十 also before s, t and a katakana
      // p or h.
      {"十キロ", "｜十《じゅっ》キロ"},
      {"五百キロ", "｜五百《ごひゃっ》キロ"},
      {"二十パーセント", "｜二十《にじゅっ》パーセント"},
      {"百グラム", "｜百《ひゃく》グラム"},
      {"百パーセント", "｜百《ひゃく》パーセント"},
      {"百球で", "｜百《ひゃっ》｜球《きゅう》で"},
      {"百桁", "｜百《ひゃっ》｜桁《けた》"},
      {"十社", "｜十《じゅっ》｜社《しゃ》"},
      // Not numbers said whole: two or three, a square of the board.
      {"二三日", "｜二《に》｜三《さん》｜日《にち》"},
      {"八八歩から", "｜八《はち》｜八《はち》｜歩《ほ》から"},
      {"十数人", "｜十《じゅう》｜数《すう》｜人《にん》"},
  });
}

TEST(Improved, WordsWithNumeralsThatAreNoCountStayAsTheyAre) {
  Expect_aozora({
      {"一番", "｜一番《いちばん》"},
      {"一緒に", "｜一緒《いっしょ》に"},
      {"一般", "｜一般《いっぱん》"},
      {"一度", "｜一度《いちど》"},
      {"万一", "｜万一《まんいち》"},
      // Words the analyser cuts after a numeral, read as the words they are.
      {"百合の花", "｜百合《ゆり》の｜花《はな》"},
      {"千切れた", "｜千《ち》｜切《ぎ》れた"},
      {"八百屋", "｜八百屋《やおや》"},
      {"八百長", "｜八百長《やおちょう》"},
      {"十八番", "｜十八番《じゅうはちばん》"},
      {"十中八九", "｜十中八九《じゅっちゅうはっく》"},
      {"一人", "｜一人《ひとり》"},
      {"二人", "｜二人《ふたり》"},
      {"二十歳", "｜二十歳《はたち》"},
      {"四角", "｜四角《しかく》"},
      {"一口大", "｜一口《ひとくち》｜大《だい》"},
      {"二回目", "｜二回《にかい》｜目《め》"},
      {"三つ目", "｜三《みっ》つ｜目《め》"},
  });
}

TEST(Improved, MoreCounters) {
  Expect_aozora({
      {"一歩", "｜一歩《いっぽ》"},
      {"二歩", "｜二歩《にほ》"},
      {"三歩", "｜三歩《さんぽ》"},
      {"何歩", "｜何歩《なんぽ》"},
      {"百俵の米", "｜百俵《ひゃっぴょう》の｜米《こめ》"},
      {"三百俵もの", "｜三百俵《さんびゃっぴょう》もの"},
      {"一票差", "｜一票《いっぴょう》｜差《さ》"},
      {"百票", "｜百票《ひゃっぴょう》"},
      {"十箱", "｜十箱《じゅっぱこ》"},
      {"一艘", "｜一艘《いっそう》"},
      {"三晩", "｜三晩《みばん》"},
      {"一粒", "｜一粒《ひとつぶ》"},
      {"二切れ", "｜二《ふた》｜切《き》れ"},
      {"一手", "｜一手《いって》"},
      {"六角レンチ", "｜六角《ろっかく》レンチ"},
      {"三行目", "｜三行目《さんぎょうめ》"},
      {"何行目", "｜何行目《なんぎょうめ》"},
      {"3行目", "3｜行目《ぎょうめ》"},
      {"一行目", "｜一行《いちぎょう》｜目《め》"},
      // Three banks, not three lines.
      {"大手銀行三行が", "｜大手《おおて》｜銀行《ぎんこう》｜三《さん》｜行《こう》が"},
      {"十分間", "｜十分間《じゅっぷんかん》"},
  });
}

TEST(Improved, MinutesWhereTheContextSaysSo) {
  Expect_aozora({
      {"十分後", "｜十分《じゅっぷん》｜後《ご》"},
      {"十分ほど置く", "｜十分《じゅっぷん》ほど｜置《お》く"},
      {"十分おきに", "｜十分《じゅっぷん》おきに"},
      {"十分待つ", "｜十分《じゅっぷん》｜待《ま》つ"},
      {"三時十分に", "｜三時《さんじ》｜十分《じゅっぷん》に"},
      {"10時10分に", "10｜時《じ》10｜分《ぷん》に"},
      {"徒歩十分です", "｜徒歩《とほ》｜十分《じゅっぷん》です"},
      {"ものの十分で", "ものの｜十分《じゅっぷん》で"},
      {"十分遅れる", "｜十分《じゅっぷん》｜遅《おく》れる"},
      {"一分後", "｜一分《いっぷん》｜後《ご》"},
      {"一分ピッタリ", "｜一分《いっぷん》ピッタリ"},
      // Enough.
      {"十分に", "｜十分《じゅうぶん》に"},
      {"十分です", "｜十分《じゅうぶん》です"},
      {"十分な", "｜十分《じゅうぶん》な"},
      {"十分では", "｜十分《じゅうぶん》では"},
      {"十分以上", "｜十分《じゅうぶん》｜以上《いじょう》"},
      // Tenths and fractions.
      {"五分咲き", "｜五《ご》｜分《ぶ》｜咲《さ》き"},
      {"七分袖", "｜七《なな》｜分《ぶ》｜袖《そで》"},
      {"五分の戦い", "｜五《ご》｜分《ぶん》の｜戦《たたか》い"},
  });
}

TEST(Improved, OneDayOrTheFirst) {
  Expect_aozora({
      {"一日に三回", "｜一日《いちにち》に｜三回《さんかい》"},
      {"一日で", "｜一日《いちにち》で"},
      {"一日も早く", "｜一日《いちにち》も｜早《はや》く"},
      {"一日一日", "｜一日《いちにち》｜一日《いちにち》"},
      {"四月一日", "｜四月《しがつ》｜一日《ついたち》"},
      // Either: the analyser's reading.
      {"一日から", "｜一《いち》｜日《にち》から"},
  });
}

TEST(Improved, LinesOfTextAgainstAParty) {
  Expect_aozora({
      {"一行ずつ読む", "｜一行《いちぎょう》ずつ｜読《よ》む"},
      {"一行も書けない", "｜一行《いちぎょう》も｜書《か》けない"},
      {"最後の一行で泣いた", "｜最後《さいご》の｜一行《いちぎょう》で｜泣《な》いた"},
      {"行間を一行空ける", "｜行間《ぎょうかん》を｜一行《いちぎょう》｜空《あ》ける"},
      {"三行ずつ", "｜三行《さんぎょう》ずつ"},
      {"文章を二行削る", "｜文章《ぶんしょう》を｜二行《にぎょう》｜削《けず》る"},
      {"六行の詩", "｜六行《ろくぎょう》の｜詩《し》"},
      {"3行ずつ", "3｜行《ぎょう》ずつ"},
      // A party, and banks.
      {"一行は京都に着いた", "｜一行《いっこう》は｜京都《きょうと》に｜着《つ》いた"},
      {"視察団の一行が到着した", "｜視察《しさつ》｜団《だん》の｜一行《いっこう》が｜到着《とうちゃく》した"},
      {"大手銀行三行が", "｜大手《おおて》｜銀行《ぎんこう》｜三《さん》｜行《こう》が"},
  });
}

TEST(Improved, APairOfShoesAgainstAStep) {
  Expect_aozora({
      {"靴を一足買う", "｜靴《くつ》を｜一足《いっそく》｜買《か》う"},
      {"ブーツを一足だけ", "ブーツを｜一足《いっそく》だけ"},
      {"長靴一足", "｜長靴《ながぐつ》｜一足《いっそく》"},
      {"一足先に帰る", "｜一足《ひとあし》｜先《さき》に｜帰《かえ》る"},
      // Shoes in the sentence, but a step ahead.
      {"靴を履いて一足先に出た", "｜靴《くつ》を｜履《は》いて｜一足《ひとあし》｜先《さき》に｜出《で》た"},
      {"一足早く着く", "｜一足《ひとあし》｜早《はや》く｜着《つ》く"},
  });
}

TEST(Improved, TheFirstAfterAWordOfAMonth) {
  Expect_aozora({
      {"毎月一日に", "｜毎月《まいつき》｜一日《ついたち》に"},
      {"来月一日から", "｜来月《らいげつ》｜一日《ついたち》から"},
      // Not just after it: as before.
      {"今月は一日も休まない", "｜今月《こんげつ》は｜一日《いちにち》も｜休《やす》まない"},
      {"毎月の一日", "｜毎月《まいつき》の｜一《いち》｜日《にち》"},
  });
}

TEST(Improved, ThreeFourSixAndEightLoseTheirSmallTsuInACompound) {
  Expect_aozora({
      {"三つ星のホテル", "｜三《み》つ｜星《ぼし》のホテル"},
      {"三ツ星レストラン", "｜三《み》ツ｜星《ぼし》レストラン"},
      {"八つ橋", "｜八《や》つ｜橋《きょう》"},
      // The other counts keep their whole form; alone, or before 目, so do these.
      {"五つ星", "｜五《いつ》つ｜星《ぼし》"},
      {"三つある", "｜三《みっ》つある"},
      {"三つ目の駅", "｜三《みっ》つ｜目《め》の｜駅《えき》"},
  });
}

TEST(Improved, TheIterationMarkIsReadWithItsKanji) {
  Expect({
      {"赤々と", "<ruby>赤々<rt>あかあか</rt></ruby>と"},
      // A native reading is voiced in the repeat, a Sino-Japanese one not.
      {"黒々と", "<ruby>黒々<rt>くろぐろ</rt></ruby>と"},
      {"星々", "<ruby>星々<rt>ほしぼし</rt></ruby>"},
      {"人々", "<ruby>人々<rt>ひとびと</rt></ruby>"},
      // The analyser reads the kanji as the whole repeated word already.
      {"屡々訪れる", "<ruby>屡々<rt>しばしば</rt></ruby><ruby>訪<rt>おとず</rt></ruby>れる"},
  });
}

TEST(Improved, KanjiInOtherFormsAreReadAsTheFormsTheDictionaryHolds) {
  Expect_aozora({
      // The kanji table's row of 高 shares the reading out: 髙 has none.
      {"髙笑い", "｜髙《たか》｜笑《わら》い"},
      // The words after a form of another length (𠮟 four bytes, 叱
      // three) are read by the rules as after 叱: the counter, and 隙
      // with the list's reading among the dictionary's entries.
      {"𠮟られて三日間休んだ", "｜𠮟《しか》られて｜三日間《みっかかん》｜休《やす》んだ"},
      {"𠮟る隙", "｜𠮟《しか》る｜隙《すき》"},
      {"德川家康", "｜德川《とくがわ》｜家康《いえやす》"},
      {"宮﨑", "｜宮﨑《みやざき》"},
      {"鷗が飛ぶ", "｜鷗《かもめ》が｜飛《と》ぶ"},
      // A radical for 日, as text copied out of a PDF file has it.
      {"⽇本語", "｜⽇本語《にほんご》"},
      // The dictionary's own names with 邊 keep their readings; 邊 alone
      // it does not know, and no form is read in its place.
      {"渡邊と周邊", "｜渡邊《わたなべ》と｜周《しゅう》邊"},
      // A word without a reading is written bare.
      {"龘龘が", "龘龘が"},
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
      // The 2010 list's forms of 剥 填 頬, which the dictionary lacks: read
      // as the forms it has in the improved mode only.
      {"皮を剝がす", "<ruby>皮<rt>かわ</rt></ruby>を<ruby>剝<rt>?</rt></ruby>がす",
       "<ruby>皮<rt>かわ</rt></ruby>を<ruby>剝<rt>は</rt></ruby>がす"},
      {"頰を赤らめる", "<ruby>頰<rt>?</rt></ruby>を<ruby>赤<rt>あか</rt></ruby>らめる",
       "<ruby>頰<rt>ほお</rt></ruby>を<ruby>赤<rt>あか</rt></ruby>らめる"},
      {"穴を塡める", "<ruby>穴<rt>あな</rt></ruby>を<ruby>塡<rt>?</rt></ruby>める",
       "<ruby>穴<rt>あな</rt></ruby>を<ruby>塡<rt>は</rt></ruby>める"},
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
  // The standard alignment gives each kanji ?; the improved readings give
  // the whole word its whole reading instead.
  const std::string standard = Repeat("<ruby>漢<rt>?</rt></ruby>あ", 20) + "<ruby>漢<rt>?</rt></ruby>う";
  const std::string whole = "<ruby>" + word + "<rt>" + Repeat("あ", 63) + "</rt></ruby>";
  for (const auto& [readmode, want] : {std::pair{Reading{}, standard}, std::pair{kImproved, whole}}) {
    std::string out;
    Append_token_output(word, Repeat("ア", 63), Ruby_config(), Builtin_table(), out, readmode);
    EXPECT_EQ(out, want);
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

TEST(Improved, AWordTheAlignmentCannotShareOutTakesItsWholeReadingNotAQuestionMark) {
  // ヶ is read が or か, which no kana anchor gives: the standard alignment
  // leaves 槍 without a reading.
  Expect({
      {"槍ヶ岳に登る", "<ruby>槍ヶ岳<rt>やりがだけ</rt></ruby>に<ruby>登<rt>のぼ</rt></ruby>る"},
      {"約一ヶ月", "<ruby>約<rt>やく</rt></ruby><ruby>一ヶ月<rt>いっかげつ</rt></ruby>"},
  });
  EXPECT_EQ(Gokana(Ruby_config(), "槍ヶ岳", Builtin_table(), Reading{}),
            "<ruby>槍<rt>?</rt></ruby>ヶ<ruby>岳<rt>たけ</rt></ruby>");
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
