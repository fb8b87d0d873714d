// Readings at the joins of compounds that the analyser cuts into several
// tokens, in the improved mode, through the real analyser and the built-in
// table; and the compounds whose pieces must keep their readings.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture_table.h"
#include "improved_cases.h"
#include "sub/output/gokana.h"
#include "sub/readings/on_readings.h"
#include "sub/readings/improved.h"

namespace {

void Expect(const std::vector<Improved_case>& cases) { Expect_improved(Ruby_config(), cases); }

TEST(Compounds, TwoSingleKanjiOfOneSinoJapaneseWordTakeOnReadings) {
  Expect({
      // The first read on, the second a noun read kun.
      {"銅坑へ戻る。", "<ruby>銅<rt>どう</rt></ruby><ruby>坑<rt>こう</rt></ruby>へ<ruby>戻<rt>もど</rt></ruby>る。"},
      {"愛猫の写真。",
       "<ruby>愛<rt>あい</rt></ruby><ruby>猫<rt>びょう</rt></ruby>の<ruby>写真<rt>しゃしん</rt></ruby>。"},
      // A Sino-Japanese suffix after a kanji read kun.
      {"石化する。", "<ruby>石<rt>せき</rt></ruby><ruby>化<rt>か</rt></ruby>する。"},
      {"魚群を探す。", "<ruby>魚<rt>ぎょ</rt></ruby><ruby>群<rt>ぐん</rt></ruby>を<ruby>探<rt>さが</rt></ruby>す。"},
      // A kanji the analyser has no reading for.
      {"初撃を避ける。",
       "<ruby>初<rt>しょ</rt></ruby><ruby>撃<rt>げき</rt></ruby>を<ruby>避<rt>さ</rt></ruby>ける。"},
  });
}

TEST(Compounds, OnReadingsJoinWithTheSmallTsu) {
  Expect({
      {"食感が軽い。", "<ruby>食<rt>しょっ</rt></ruby><ruby>感<rt>かん</rt></ruby>が<ruby>軽<rt>かる</rt></ruby>い。"},
      {"攻撃に特化する。",
       "<ruby>攻撃<rt>こうげき</rt></ruby>に<ruby>特<rt>とっ</rt></ruby><ruby>化<rt>か</rt></ruby>する。"},
  });
}

TEST(Compounds, NativeCompoundsKeepTheirReadings) {
  Expect({
      // A native noun before an on-read one, two native nouns, and a
      // native noun before a suffix that also follows native words.
      {"鳥肉を焼く。", "<ruby>鳥<rt>とり</rt></ruby><ruby>肉<rt>にく</rt></ruby>を<ruby>焼<rt>や</rt></ruby>く。"},
      {"耳栓をした。", "<ruby>耳<rt>みみ</rt></ruby><ruby>栓<rt>せん</rt></ruby>をした。"},
      {"白猫がいる。", "<ruby>白<rt>しろ</rt></ruby><ruby>猫<rt>ねこ</rt></ruby>がいる。"},
      {"紙製の袋。", "<ruby>紙<rt>かみ</rt></ruby><ruby>製<rt>せい</rt></ruby>の<ruby>袋<rt>ふくろ</rt></ruby>。"},
      {"猫用の餌。", "<ruby>猫<rt>ねこ</rt></ruby><ruby>用<rt>よう</rt></ruby>の<ruby>餌<rt>えさ</rt></ruby>。"},
  });
}

TEST(Compounds, SuffixesTakeTheReadingTheirPlaceAsks) {
  Expect({
      {"渡辺家の墓。", "<ruby>渡辺<rt>わたなべ</rt></ruby><ruby>家<rt>け</rt></ruby>の<ruby>墓<rt>はか</rt></ruby>。"},
      {"スミス家の犬。", "スミス<ruby>家<rt>け</rt></ruby>の<ruby>犬<rt>いぬ</rt></ruby>。"},
      {"満足気に笑う。",
       "<ruby>満足<rt>まんぞく</rt></ruby><ruby>気<rt>げ</rt></ruby>に<ruby>笑<rt>わら</rt></ruby>う。"},
      {"寂し気な顔。", "<ruby>寂<rt>さび</rt></ruby>し<ruby>気<rt>げ</rt></ruby>な<ruby>顔<rt>かお</rt></ruby>。"},
      {"管理人に聞く。", "<ruby>管理<rt>かんり</rt></ruby><ruby>人<rt>にん</rt></ruby>に<ruby>聞<rt>き</rt></ruby>く。"},
      // Not after a word of state or a name: as the analyser reads them.
      {"やる気がない。", "やる<ruby>気<rt>き</rt></ruby>がない。"},
      // The noun of 気をつける, 気に入る, even after a word of state.
      {"十分気をつけて。",
       "<ruby>十分<rt>じゅうぶん</rt></ruby><ruby>気<rt>き</rt></ruby>をつけて。"},
      {"十分気に入った。",
       "<ruby>十分<rt>じゅうぶん</rt></ruby><ruby>気<rt>き</rt></ruby>に<ruby>入<rt>い</rt></ruby>った。"},
      {"作家になる。", "<ruby>作家<rt>さっか</rt></ruby>になる。"},
  });
}

TEST(Compounds, AWordIsReadOnWhenEachKanjiTakesOneOfItsOnReadings) {
  struct Case {
    const char* word;
    const char* reading;
    bool on;
  };
  const Case cases[] = {
      {"牧羊", "ぼくよう", true},
      {"学校", "がっこう", true},   // 学 がく before k
      {"発表", "はっぴょう", true}, // 表 ひょう half-voiced
      {"三階", "さんがい", true},   // 階 かい voiced
      {"山吹", "やまぶき", false},
      {"温泉", "おんせんや", false},  // a kana left over
      {"学", "がっ", false},          // the small っ only before another kanji
      {"茜", "せん", false},          // no on reading in the list
      {"", "", false},
  };
  for (const Case& c : cases) EXPECT_EQ(Reads_on(c.word, c.reading), c.on) << c.word << " " << c.reading;
}

TEST(Compounds, AKanjiAfterAnOnWordIsTheSuffixTheDictionaryReadsOn) {
  Expect({
      {"地底湖がある。", "<ruby>地底<rt>ちてい</rt></ruby><ruby>湖<rt>こ</rt></ruby>がある。"},
      {"牧羊犬だ。", "<ruby>牧羊<rt>ぼくよう</rt></ruby><ruby>犬<rt>けん</rt></ruby>だ。"},
      // No such suffix in the dictionary: the native noun stays.
      {"温泉宿に泊まる。",
       "<ruby>温泉<rt>おんせん</rt></ruby><ruby>宿<rt>やど</rt></ruby>に<ruby>泊<rt>と</rt></ruby>まる。"},
      {"勉強机だ。", "<ruby>勉強<rt>べんきょう</rt></ruby><ruby>机<rt>づくえ</rt></ruby>だ。"},
  });
}

TEST(Compounds, NativeWordsAreVoicedAfterANoun) {
  Expect({
      {"睡眠不足だ。", "<ruby>睡眠<rt>すいみん</rt></ruby><ruby>不足<rt>ぶそく</rt></ruby>だ。"},
      {"保険会社に勤める。",
       "<ruby>保険<rt>ほけん</rt></ruby><ruby>会社<rt>がいしゃ</rt></ruby>に<ruby>勤<rt>つと</rt></ruby>める。"},
      {"冒険好きな子。", "<ruby>冒険<rt>ぼうけん</rt></ruby><ruby>好<rt>ず</rt></ruby>きな<ruby>子<rt>こ</rt></ruby>。"},
      {"慈悲深く許す。", "<ruby>慈悲<rt>じひ</rt></ruby><ruby>深<rt>ぶか</rt></ruby>く<ruby>許<rt>ゆる</rt></ruby>す。"},
      {"ビニール傘をさす。", "ビニール<ruby>傘<rt>がさ</rt></ruby>をさす。"},
      {"離れ部屋で寝る。", "<ruby>離<rt>はな</rt></ruby>れ<ruby>部屋<rt>べや</rt></ruby>で<ruby>寝<rt>ね</rt></ruby>る。"},
      {"警察沙汰になる。", "<ruby>警察<rt>けいさつ</rt></ruby><ruby>沙汰<rt>ざた</rt></ruby>になる。"},
      // 物, which the analyser takes for a dependent noun.
      {"変わった物好きな人。", "<ruby>変<rt>か</rt></ruby>わった<ruby>物<rt>もの</rt></ruby><ruby>好<rt>ず</rt></ruby>きな<ruby>"
                               "人<rt>ひと</rt></ruby>。"},
      {"人食い熊が出た。", "<ruby>人<rt>ひと</rt></ruby><ruby>食<rt>ぐ</rt></ruby>い<ruby>熊<rt>ぐま</rt></ruby>が<ruby>出<rt>で</rt></ruby>た。"},
      {"兵糧攻めにする。", "<ruby>兵糧<rt>ひょうろう</rt></ruby><ruby>攻<rt>ぜ</rt></ruby>めにする。"},
      // After a time word the two are not one compound.
      {"今日会社を休む。",
       "<ruby>今日<rt>きょう</rt></ruby><ruby>会社<rt>かいしゃ</rt></ruby>を<ruby>休<rt>やす</rt></ruby>む。"},
  });
}

TEST(Compounds, ANounTakenForASuffixAfterATimeWordStandsAlone) {
  Expect({
      {"一日中雨が降った。",
       "<ruby>一日中<rt>いちにちじゅう</rt></ruby><ruby>雨<rt>あめ</rt></ruby>が<ruby>降<rt>ふ</rt></ruby>った。"},
      {"年中風が強い。",
       "<ruby>年中<rt>ねんじゅう</rt></ruby><ruby>風<rt>かぜ</rt></ruby>が<ruby>強<rt>つよ</rt></ruby>い。"},
      {"毎日家を出る。", "<ruby>毎日<rt>まいにち</rt></ruby><ruby>家<rt>いえ</rt></ruby>を<ruby>出<rt>で</rt></ruby>る。"},
      {"今家にいる。", "<ruby>今<rt>いま</rt></ruby><ruby>家<rt>いえ</rt></ruby>にいる。"},
      {"昨日雨で中止になった。", "<ruby>昨日<rt>きのう</rt></ruby><ruby>雨<rt>あめ</rt></ruby>で<ruby>中止<rt>ちゅうし</rt></ruby>になった。"},
      // The suffix of a compound.
      {"豪雨が続く。", "<ruby>豪雨<rt>ごうう</rt></ruby>が<ruby>続<rt>つづ</rt></ruby>く。"},
  });
}

TEST(Compounds, ASuffixThatEndsAWordStartsNoPairWithTheNextKanji) {
  Expect({
      {"午前中雨が降る。", "<ruby>午前<rt>ごぜん</rt></ruby><ruby>中<rt>ちゅう</rt></ruby><ruby>雨<rt>あめ</rt></ruby>が<ruby>"
                           "降<rt>ふ</rt></ruby>る。"},
      {"一晩中雪が降った。", "<ruby>一晩<rt>ひとばん</rt></ruby><ruby>中<rt>じゅう</rt></ruby><ruby>雪<rt>ゆき</rt></ruby>"
                             "が<ruby>降<rt>ふ</rt></ruby>った。"},
  });
}

TEST(Compounds, WordsTheAnalyserCutsAreReadAsTheWordsTheyAre) {
  Expect({
      {"母家の屋根を直す。",
       "<ruby>母家<rt>おもや</rt></ruby>の<ruby>屋根<rt>やね</rt></ruby>を<ruby>直<rt>なお</rt></ruby>す。"},
      {"天晴れな働きだ。", "<ruby>天晴<rt>あっぱ</rt></ruby>れな<ruby>働<rt>はたら</rt></ruby>きだ。"},
      {"所謂天才だ。", "<ruby>所謂<rt>いわゆる</rt></ruby><ruby>天才<rt>てんさい</rt></ruby>だ。"},
      {"兎に角やってみよう。", "<ruby>兎<rt>と</rt></ruby>に<ruby>角<rt>かく</rt></ruby>やってみよう。"},
      {"小父さんが来た。", "<ruby>小父<rt>おじ</rt></ruby>さんが<ruby>来<rt>き</rt></ruby>た。"},
      {"魔女の類いだ。", "<ruby>魔女<rt>まじょ</rt></ruby>の<ruby>類<rt>たぐ</rt></ruby>いだ。"},
      {"意見が真っ二つに割れた。", "<ruby>意見<rt>いけん</rt></ruby>が<ruby>真<rt>ま</rt></ruby>っ<ruby>二<rt>ぷた</rt></ruby>つに<ruby>割<rt>わ</rt></ruby>れた。"},
      {"鍵を失くした。", "<ruby>鍵<rt>かぎ</rt></ruby>を<ruby>失<rt>な</rt></ruby>くした。"},
      // The last piece inflects: each of its forms is the word's.
      {"顔が強張った。", "<ruby>顔<rt>かお</rt></ruby>が<ruby>強張<rt>こわば</rt></ruby>った。"},
      {"パンを千切る。", "パンを<ruby>千<rt>ち</rt></ruby><ruby>切<rt>ぎ</rt></ruby>る。"},
      {"紙を千切った。", "<ruby>紙<rt>かみ</rt></ruby>を<ruby>千<rt>ち</rt></ruby><ruby>切<rt>ぎ</rt></ruby>った。"},
      // A counter that the numbers step joined to the numeral (百 and 合).
      {"百合の花が咲く。",
       "<ruby>百合<rt>ゆり</rt></ruby>の<ruby>花<rt>はな</rt></ruby>が<ruby>咲<rt>さ</rt></ruby>く。"},
      {"白百合が揺れる。", "<ruby>白百合<rt>しらゆり</rt></ruby>が<ruby>揺<rt>ゆ</rt></ruby>れる。"},
      // After a number the pieces are the number's; a word the analyser
      // holds whole (千切り せんぎり) is not cut.
      {"三百合の米を炊く。",
       "<ruby>三百<rt>さんびゃく</rt></ruby><ruby>合<rt>ごう</rt></ruby>の<ruby>米<rt>こめ</rt></ruby>を<ruby>炊<rt>た</rt></ruby>く。"},
      {"キャベツの千切り。", "キャベツの<ruby>千<rt>せん</rt></ruby><ruby>切<rt>ぎ</rt></ruby>り。"},
  });
}

TEST(Compounds, StandardModeIsUnchanged) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"食感", "<ruby>食<rt>しょく</rt></ruby><ruby>感<rt>かん</rt></ruby>"},
      {"睡眠不足", "<ruby>睡眠<rt>すいみん</rt></ruby><ruby>不足<rt>ふそく</rt></ruby>"},
      {"母家", "<ruby>母<rt>はは</rt></ruby><ruby>家<rt>か</rt></ruby>"},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(Gokana(Ruby_config(), text, Builtin_table(), Reading{}), expected) << text;
  }
}

}  // namespace
