// The 2010 kanji list's readings among the dictionary's, in the improved
// mode, through the real analyser and the built-in table: words the
// analyser reads off the list take the dictionary's listed reading of the
// same word, and the words that must keep theirs keep them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture_table.h"
#include "improved_cases.h"
#include "sub/output/gokana.h"
#include "sub/readings/improved.h"
#include "sub/readings/joyo.h"

namespace {

void Expect(const std::vector<Improved_case>& cases) { Expect_improved(Ruby_config(), cases); }

TEST(Joyo, WordsReadOffTheListTakeTheListedReadingOfTheSameWord) {
  Expect({
      // Nouns: IPADIC's cheaper entry is the rare reading.
      {"隙だらけだ。", "<ruby>隙<rt>すき</rt></ruby>だらけだ。"},
      {"声の主は誰だ。", "<ruby>声<rt>こえ</rt></ruby>の<ruby>主<rt>ぬし</rt></ruby>は<ruby>誰<rt>だれ</rt></ruby>だ。"},
      {"庭に柵を作る。", "<ruby>庭<rt>にわ</rt></ruby>に<ruby>柵<rt>さく</rt></ruby>を<ruby>作<rt>つく</rt></ruby>る。"},
      {"獣の肉。", "<ruby>獣<rt>けもの</rt></ruby>の<ruby>肉<rt>にく</rt></ruby>。"},
      {"虚を突かれた。", "<ruby>虚<rt>きょ</rt></ruby>を<ruby>突<rt>つ</rt></ruby>かれた。"},
      {"験を担ぐ。", "<ruby>験<rt>げん</rt></ruby>を<ruby>担<rt>かつ</rt></ruby>ぐ。"},
      {"廊下の端で遊ぶ。",
       "<ruby>廊下<rt>ろうか</rt></ruby>の<ruby>端<rt>はし</rt></ruby>で<ruby>遊<rt>あそ</rt></ruby>ぶ。"},
      // Verbs: the same conjugated form, its okurigana as written.
      {"神経が擦り減る。",
       "<ruby>神経<rt>しんけい</rt></ruby>が<ruby>擦<rt>す</rt></ruby>り<ruby>減<rt>へ</rt></ruby>る。"},
      {"瞬く間に広まった。",
       "<ruby>瞬<rt>またた</rt></ruby>く<ruby>間<rt>ま</rt></ruby>に<ruby>広<rt>ひろ</rt></ruby>まった。"},
      // After a blank the analyser skipped, half-width and full-width.
      {"ほら 隙だらけだ。", "ほら <ruby>隙<rt>すき</rt></ruby>だらけだ。"},
      {"ほら　隙だらけだ。", "ほら　<ruby>隙<rt>すき</rt></ruby>だらけだ。"},
  });
}

TEST(Joyo, OldKanaGiveWayToTheListsSpelling) {
  Expect({
      {"秘儀を授ける。", "<ruby>秘<rt>ひ</rt></ruby><ruby>儀<rt>ぎ</rt></ruby>を<ruby>授<rt>さず</rt></ruby>ける。"},
  });
}

TEST(Joyo, ListedReadingsContextWordsAndWordsOfSeveralKanjiKeepTheirs) {
  Expect({
      // A listed reading, among other entries of the word.
      {"主な理由。", "<ruby>主<rt>おも</rt></ruby>な<ruby>理由<rt>りゆう</rt></ruby>。"},
      {"時々雨が降る。", "<ruby>時々<rt>ときどき</rt></ruby><ruby>雨<rt>あめ</rt></ruby>が<ruby>降<rt>ふ</rt></ruby>る。"},
      // A word the context rules read (辛い つらい, not the listed からい,
      // unless food is near).
      {"辛いだろう。", "<ruby>辛<rt>つら</rt></ruby>いだろう。"},
      {"料理が辛い。", "<ruby>料理<rt>りょうり</rt></ruby>が<ruby>辛<rt>から</rt></ruby>い。"},
      // Words of several kanji read as wholes the list gives no part of.
      {"風邪をひいた。", "<ruby>風邪<rt>かぜ</rt></ruby>をひいた。"},
      {"眼鏡が曇る。", "<ruby>眼鏡<rt>めがね</rt></ruby>が<ruby>曇<rt>くも</rt></ruby>る。"},
      {"立派な大人だ。", "<ruby>立派<rt>りっぱ</rt></ruby>な<ruby>大人<rt>おとな</rt></ruby>だ。"},
      {"玩具で遊ぶ。", "<ruby>玩具<rt>おもちゃ</rt></ruby>で<ruby>遊<rt>あそ</rt></ruby>ぶ。"},
      {"文字を書く。", "<ruby>文字<rt>もじ</rt></ruby>を<ruby>書<rt>か</rt></ruby>く。"},
  });
}

struct Reading_case {
  const char* surface;
  const char* reading;
  bool strict;
  bool listed;
};

TEST(Joyo, ReadingsAreMadeOfTheListsReadingsOfEachKanji) {
  const Reading_case cases[] = {
      {"隙", "すき", true, true},
      {"隙", "ひま", false, false},
      {"擦り", "すり", true, true},
      {"擦り", "こすり", false, false},
      // The kana of the surface must be the reading's own.
      {"擦り", "すれ", false, false},
      {"瞬く", "またたく", true, true},
      // On readings joined with the small tsu and voiced: 出発 しゅっぱつ.
      {"出発", "しゅっぱつ", true, true},
      {"学校", "がっこう", true, true},
      // A voiced reading at the start of a word only when not strict.
      {"方", "がた", true, false},
      {"方", "がた", false, true},
      // 々 repeats the kanji before it, voiced.
      {"時々", "ときどき", true, true},
      // Whole-word readings the list gives no kanji of.
      {"今日", "きょう", false, false},
      {"大人", "おとな", false, false},
      // Katakana in the surface match the reading's hiragana.
      {"ソ連", "それん", true, true},
      // Kanji outside the list, and the list's four kanji in either form.
      {"嘘", "うそ", false, false},
      {"剝", "はく", true, true},
      {"剥", "はく", true, true},
      {"隙", "", false, false},
  };
  for (const Reading_case& c : cases) {
    EXPECT_EQ(Is_joyo_reading(c.surface, c.reading, c.strict), c.listed)
        << c.surface << " " << c.reading << (c.strict ? " strict" : "");
  }
}

}  // namespace
