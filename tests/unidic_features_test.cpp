// UniDic's features in IPADIC's shape, and the choice between the two
// dictionaries' tokens of one chunk. Neither needs a dictionary: the
// features are UniDic 3.1.1's own, copied from its output, and the tokens
// are made here.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sub/analysis/analyser.h"
#include "sub/analysis/unidic.h"
#include "sub/readings/both.h"

namespace {

// The expected strings have IPADIC's nine fields: four for the part of speech, two for
// conjugation, then base form, reading and pronunciation. Counting UniDic's fields from one, the
// base form matches the 11th, the pronunciation the 10th and the reading the 21st, save where a
// sound change is undone. For 降り that gives 降る, フリ and フリ.
TEST(UnidicFeatures, ReadInIpadicsShape) {
  struct Case {
    const char* unidic;
    // Whether another word stands directly before this one. The two 川 cases differ in this flag
    // alone: false turns the reading ガワ back into カワ, true leaves it. The pronunciation, the last
    // field, is ガワ in both.
    bool after_word;
    const char* ipadic;
  };
  const Case cases[] = {
      // A time noun: quoted fields with commas inside are skipped whole.
      {"名詞,普通名詞,副詞可能,,,,アス,明日,明日,アス,明日,アス,和,\"\",\"\",\"\",\"\",\"\",\"\",体,アス,アス,アス,アス,"
       "\"2,0\",\"C4\",\"\",184451732742656,671",
       false, "名詞,副詞可能,*,*,*,*,明日,アス,アス"},
      // A verb: its conjugation in IPADIC's names, its base form in the
      // text's spelling.
      {"動詞,一般,,,五段-ラ行,連用形-一般,フル,降る,降り,フリ,降る,フル,和,\"\",\"\",\"\",\"\",\"\",\"\",用,フリ,フル,フリ,"
       "フル,\"1\",\"C1\",\"\",9111386638656129,33147",
       false, "動詞,自立,*,*,五段・ラ行,連用形,降る,フリ,フリ"},
      // A counter after a number keeps the sound change of its place.
      {"接尾辞,名詞的,助数詞,,,,ホン,本,本,ポン,本,ポン,漢,\"ホ混合\",\"半濁音形\",\"\",\"\",\"\",\"B1S6SjShS,B1S8SjShS\","
       "助数,ポン,ポン,ポン,ホン,\"\",\"C3\",\"\",9584451482968576,34868",
       true, "名詞,接尾,助数詞,*,*,*,本,ポン,ポン"},
      // A number.
      {"名詞,数詞,,,,,サンビャク,三百,三百,サンビャク,三百,サンビャク,漢,\"\",\"\",\"ク促\",\"基本形\",\"Nh\",\"\",数,"
       "サンビャク,サンビャク,サンビャク,サンビャク,\"1\",\"C1\",\"\",4033841908032000,14675",
       false, "名詞,数,*,*,*,*,三百,サンビャク,サンビャク"},
      // The voiced form of a compound's end where nothing joins it: plain
      // again; after a word it stays.
      {"名詞,普通名詞,一般,,,,カワ,川,川,ガワ,川,ガワ,和,\"カ濁\",\"濁音形\",\"\",\"\",\"\",\"\",体,ガワ,ガワ,ガワ,カワ,"
       "\"2\",\"C3\",\"\",2021735629210112,7355",
       false, "名詞,一般,*,*,*,*,川,カワ,ガワ"},
      {"名詞,普通名詞,一般,,,,カワ,川,川,ガワ,川,ガワ,和,\"カ濁\",\"濁音形\",\"\",\"\",\"\",\"\",体,ガワ,ガワ,ガワ,カワ,"
       "\"2\",\"C3\",\"\",2021735629210112,7355",
       true, "名詞,一般,*,*,*,*,川,ガワ,ガワ"},
      // A word the dictionary does not know ends after its base form.
      {"名詞,普通名詞,一般,,,", false, "名詞,一般,*,*,*,*,*"},
      // A user's word keeps its mark last.
      {"名詞,固有名詞,一般,*,*,*,キメツ,鬼滅,鬼滅,キメツ,鬼滅,キメツ,固,*,*,*,*,*,*,体,キメツ,キメツ,キメツ,キメツ,*,*,*,0,0,"
       "user_word",
       false, "名詞,固有名詞,一般,*,*,*,鬼滅,キメツ,キメツ,user_word"},
  };
  for (const Case& c : cases) EXPECT_EQ(Ipadic_shaped(c.unidic, c.after_word), c.ipadic) << c.unidic;
}

// The fields are found wherever UniDic quotes them, commas and doubled
// quotes inside included (the words here follow a word, so a sound change
// at their start stays).
TEST(UnidicFeatures, TakeTheirShapeFromTheFieldsAfterQuotedOnes) {
  struct Case {
    const char* what;
    const char* unidic;
    const char* ipadic;
  };
  // Plain splitting at commas would go wrong here: in the 本 case the quoted "B1S6SjShS,B1S8SjShS"
  // is one field, the 19th. Cut in two, it would push 助数 into the 21st place, where the reading ポン
  // belongs.
  const Case cases[] = {
      {"a number, its sound change in the kana",
       "名詞,数詞,,,,,イチ,一,一,イッ,一,イッ,漢,\"\",\"\",\"チ促\",\"促音形\",\"N1\",\"\",数,イッ,イッ,イッ,イチ,"
       "\"2\",\"C3\",\"\",563508399973376,2050",
       "名詞,数,*,*,*,*,一,イッ,イッ"},
      {"a quoted field with a comma before the kana",
       "接尾辞,名詞的,助数詞,,,,ホン,本,本,ポン,本,ポン,漢,\"ホ混合\",\"半濁音形\",\"\",\"\",\"\","
       "\"B1S6SjShS,B1S8SjShS\",助数,ポン,ポン,ポン,ホン,\"\",\"C3\",\"\",9584451482968576,34868",
       "名詞,接尾,助数詞,*,*,*,本,ポン,ポン"},
      {"a conjugated verb",
       "動詞,一般,,,五段-ワア行,連用形-促音便,カウ,買う,買っ,カッ,買う,カウ,和,\"\",\"\",\"\",\"\",\"\",\"\",用,"
       "カッ,カウ,カッ,カウ,\"0\",\"C4\",\"\",1635807081407108,5951",
       "動詞,自立,*,*,五段・ワア行,連用タ接続,買う,カッ,カッ"},
      {"quoted fields with commas at the end",
       "助詞,格助詞,,,,,ヲ,を,を,オ,を,オ,和,\"\",\"\",\"\",\"\",\"\",\"\",格助,ヲ,ヲ,ヲ,ヲ,\"\","
       "\"動詞%F2@0,名詞%F1,形容詞%F2@-1\",\"\",11381878116459008,41407",
       "助詞,格助詞,一般,*,*,*,を,ヲ,オ"},
      {"a word UniDic does not know", "補助記号,一般,,,,", "記号,一般,*,*,*,*,*"},
      {"a user's word whose surface has a doubled quote and a comma",
       "名詞,固有名詞,一般,*,*,*,キュー,\"a\"\"b,c\",\"a\"\"b,c\",キュー,\"a\"\"b,c\",キュー,固,*,*,*,*,*,*,体,"
       "キュー,キュー,キュー,キュー,*,*,*,0,0,user_word",
       "名詞,固有名詞,一般,*,*,*,a\"b,c,キュー,キュー,user_word"},
      {"text after a closing quote, up to the comma, is dropped",
       "名詞,普通名詞,一般,,,,カ,\"x\"y,z,カ,\"u\"v,カ,和,,,,,,,体,カナ,,,,,,,,",
       "名詞,一般,*,*,*,*,u,カナ,カ"},
      {"a quote left open runs to the end",
       "名詞,普通名詞,一般,,,,カ,x,x,カ,x,カ,和,,,,,,,体,\"カナ,カ\"\"ナ", "名詞,一般,*,*,*,*,x,カナ,カ\"ナ,カ"},
  };
  // Quotes are removed and not put back, so a comma inside a field comes out bare: the user's word
  // gives the base form a"b,c, and the field left open gives the reading カナ,カ"ナ, followed by the
  // pronunciation カ.
  for (const Case& c : cases) EXPECT_EQ(Ipadic_shaped(c.unidic, true), c.ipadic) << c.what;
}

// Tokens over `chunk` cut at the lengths given, each with a reading and
// features; the chunk must outlive them.
struct Cut {
  // Length in UTF-8 bytes, three for each kana or kanji used here. A cut must end between
  // characters, and the cuts of one list should add up to the chunk: bytes left over would belong
  // to no token.
  std::size_t bytes;
  // The reading after the improved rules, which may differ from the one in the features. 日本 has
  // にほん here and ニッポン there, which marks it as changed by a rule; an empty string means no reading
  // was found.
  const char* reading;
  const char* feature;
  // Set only in the 一本 case, where number and counter matter; the other cuts keep this default.
  Token_kind kind = Token_kind::other;
};

std::vector<Token> Tokens(const std::string& chunk, const std::vector<Cut>& cuts) {
  std::vector<Token> tokens;
  std::size_t at = 0;
  for (const Cut& c : cuts) {
    // Token takes its kind before its feature, the other way round from Cut. The surface is a view
    // into the chunk; substr throws if an earlier cut has already run past the chunk's end.
    tokens.push_back({std::string_view(chunk).substr(at, c.bytes), c.reading, c.kind, c.feature});
    at += c.bytes;
  }
  return tokens;
}

// Writes the surfaces as well as the readings, so a comparison also checks where the words were
// cut. Each token ends in a space, the last one included, and the expected strings must end so
// too.
std::string Readings(const std::vector<Token>& tokens) {
  std::string out;
  for (const Token& t : tokens) out.append(t.surface).append("=").append(t.reading).append(" ");
  return out;
}

// One chunk as each dictionary's tokens came out of the improved rules,
// and the readings the choice between them gives.
struct Choice {
  const char* what;
  std::string chunk;
  // Both lists cut the same chunk and so must have the same total: for 風見鶏が, 6+3+3 and 9+3 bytes
  // are both 12.
  std::vector<Cut> ipadic, unidic;
  const char* chosen;
};

void Expect_choices(const std::vector<Choice>& cases) {
  // One vector serves all the cases, so Choose_tokens has to replace what it holds; tokens left
  // from the case before would show up in the next comparison.
  std::vector<Token> chosen;
  for (const Choice& c : cases) {
    Choose_tokens(Tokens(c.chunk, c.ipadic), Tokens(c.chunk, c.unidic), chosen);
    EXPECT_EQ(Readings(chosen), c.chosen) << c.what;
  }
}

// The choice is made for stretches of a chunk, not for the whole. In 艶やかな音 the cuts are 3+3+6+3
// and 9+3+3 bytes, and both have a boundary at 12. Up to there the two read ツヤヤカナ alike and
// IPADIC's pieces stay; after it UniDic's オト replaces オン. In 縦縞柄 the cuts 3+6 and 6+3 share no
// inner boundary, so the words come from UniDic together.
TEST(BothDictionaries, UnidicWhereItKnowsAWordIpadicCutsOrCannotRead) {
  Expect_choices({
      {"IPADIC cuts 風見 and 鶏, UniDic knows 風見鶏 whole",
       "風見鶏が",
       {{6, "カザミ", "名詞,一般,*,*,*,*,風見,カザミ,カザミ"},
        {3, "ニワトリ", "名詞,一般,*,*,*,*,鶏,ニワトリ,ニワトリ"},
        {3, "ガ", "助詞,格助詞,一般,*,*,*,が,ガ,ガ"}},
       {{9, "カザミドリ", "名詞,一般,*,*,*,*,風見鶏,カザミドリ,カザミドリ"}, {3, "ガ", "助詞,格助詞,一般,*,*,*,が,ガ,ガ"}},
       "風見鶏=カザミドリ が=ガ "},
      {"a kanji word IPADIC has no reading for",
       "霖雨",
       {{6, "", "名詞,一般,*,*,*,*,*"}},
       {{6, "リンウ", "名詞,一般,*,*,*,*,霖雨,リンウ,リンウ"}},
       "霖雨=リンウ "},
      {"nor for one the improved rules guessed from its kanji",
       "屹度",
       {{6, "きつど", "名詞,固有名詞,組織,*,*,*,*"}},
       {{6, "キット", "副詞,一般,*,*,*,*,屹度,キット,キット"}},
       "屹度=キット "},
      {"a kanji and 々 the rules read as the kanji twice: UniDic's word",
       "態々",
       {{6, "たいたい", ""}},
       {{6, "ワザワザ", "副詞,一般,*,*,*,*,態々,ワザワザ,ワザワザ"}},
       "態々=ワザワザ "},
      {"as many words, cut otherwise: UniDic knows 縦縞",
       "縦縞柄",
       {{3, "タテ", "名詞,一般,*,*,*,*,縦,タテ,タテ"}, {6, "シマガラ", "名詞,一般,*,*,*,*,縞柄,シマガラ,シマガラ"}},
       {{6, "タテジマ", "名詞,一般,*,*,*,*,縦縞,タテジマ,タテジマ"}, {3, "ガラ", "名詞,一般,*,*,*,*,柄,ガラ,ガラ"}},
       "縦縞=タテジマ 柄=ガラ "},
      {"fewer words, though a rule read IPADIC's piece 風 otherwise (かぜ for the suffix ふう)",
       "夜風",
       {{3, "ヨル", "名詞,副詞可能,*,*,*,*,夜,ヨル,ヨル"}, {3, "かぜ", "名詞,接尾,一般,*,*,*,風,フウ,フー"}},
       {{6, "ヨカゼ", "名詞,一般,*,*,*,*,夜風,ヨカゼ,ヨカゼ"}},
       "夜風=ヨカゼ "},
      {"a suffix after an auxiliary in UniDic's cut is a word of its own: UniDic's reading of 音, IPADIC's "
       "where the two read alike",
       "艶やかな音",
       {{3, "ツヤ", "名詞,一般,*,*,*,*,艶,ツヤ,ツヤ"},
        {3, "ヤ", "助詞,並立助詞,*,*,*,*,や,ヤ,ヤ"},
        {6, "カナ", "名詞,一般,*,*,*,*,かな,カナ,カナ"},
        {3, "オン", "名詞,接尾,一般,*,*,*,音,オン,オン"}},
       {{9, "ツヤヤカ", "名詞,形容動詞語幹,*,*,*,*,艶やか,ツヤヤカ,ツヤヤカ"},
        {3, "ナ", "助動詞,*,*,*,特殊・ダ,体言接続,だ,ナ,ナ"},
        {3, "オト", "名詞,一般,*,*,*,*,音,オト,オト"}},
       "艶=ツヤ や=ヤ かな=カナ 音=オト "},
      {"a place both read as one name, each its own way",
       "名寄",
       {{6, "ナヨセ", "名詞,固有名詞,地域,一般,*,*,名寄,ナヨセ,ナヨセ"}},
       {{6, "ナヨロ", "名詞,固有名詞,地域,一般,*,*,名寄,ナヨロ,ナヨロ"}},
       "名寄=ナヨロ "},
  });
}

// Several cases are counterparts of ones above, and a change to the choice should be checked
// against both. The guess for 屹度 gives way to a whole UniDic word, while しょくふつ stands against mere
// pieces. 音 after the auxiliary な takes UniDic's reading, but 日 after a verb's stem keeps ビ. 名寄 is
// a place in both dictionaries and takes UniDic's reading; 弥彦 is a given name in one and a place
// in the other, and keeps IPADIC's.
TEST(BothDictionaries, IpadicWhereItsRulesDecidedOrTheTwoDisagreeOnOneWord) {
  // Shared by the two 拭払 cases, which differ only in IPADIC's reading: with しょくふつ its single token
  // stays, with an empty reading these two pieces replace it.
  const std::vector<Cut> unknown_unidic = {{3, "ヌグエ", "動詞,自立,*,*,一段,連用形,拭える,ヌグエ,ヌグエ"},
                                           {3, "バライ", "名詞,一般,*,*,*,*,払い,バライ,バライ"}};
  Expect_choices({
      {"a number and counter the improved rules read as one token",
       "一本",
       {{6, "イッポン", "名詞,数,*,*,*,*,一本,イッポン,イッポン", Token_kind::number}},
       {{3, "イチ", "名詞,数,*,*,*,*,一,イチ,イチ", Token_kind::number},
        {3, "ホン", "名詞,接尾,助数詞,*,*,*,本,ホン,ホン", Token_kind::counter}},
       "一本=イッポン "},
      {"々 read twice against UniDic's pieces",
       "屡々",
       {{6, "しばしば", ""}},
       {{3, "ル", "名詞,一般,*,*,*,*,屡,ル,ル"}, {3, "", "記号,一般,*,*,*,*,*"}},
       "屡々=しばしば "},
      {"a reading a rule changed (the preferred 日本 にほん)",
       "日本",
       {{6, "にほん", "名詞,固有名詞,地域,国,*,*,日本,ニッポン,ニッポン"}},
       {{6, "ニッポン", "名詞,固有名詞,地域,国,*,*,日本,ニッポン,ニッポン"}},
       "日本=にほん "},
      {"one word each, read otherwise",
       "琴を",
       {{3, "キン", "名詞,一般,*,*,*,*,琴,キン,キン"}, {3, "ヲ", "助詞,格助詞,一般,*,*,*,を,ヲ,ヲ"}},
       {{3, "コト", "名詞,一般,*,*,*,*,琴,コト,コト"}, {3, "ヲ", "助詞,格助詞,一般,*,*,*,を,ヲ,オ"}},
       "琴=キン を=ヲ "},
      {"UniDic cuts finer than IPADIC: IPADIC's one word",
       "不気味",
       {{9, "ブキミ", "名詞,形容動詞語幹,*,*,*,*,不気味,ブキミ,ブキミ"}},
       {{3, "フ", "接頭詞,名詞接続,*,*,*,*,不,フ,フ"}, {6, "ギミ", "名詞,接尾,一般,*,*,*,気味,ギミ,ギミ"}},
       "不気味=ブキミ "},
      {"UniDic knows 庭中 whole, but the rules read IPADIC's 中 by the word before it",
       "庭中",
       {{3, "ニワ", "名詞,一般,*,*,*,*,庭,ニワ,ニワ"}, {3, "ジュウ", "名詞,接尾,副詞可能,*,*,*,中,チュウ,チュウ"}},
       {{6, "テイチュウ", "名詞,一般,*,*,*,*,庭中,テイチュウ,テイチュー"}},
       "庭=ニワ 中=ジュウ "},
      {"a word neither knows: the rules' guess from its kanji, not UniDic's pieces",
       "拭払",
       {{6, "しょくふつ", "名詞,一般,*,*,*,*,*"}},
       unknown_unidic,
       "拭払=しょくふつ "},
      {"a word neither knows, with no guess: UniDic's pieces",
       "拭払",
       {{6, "", "名詞,一般,*,*,*,*,*"}},
       unknown_unidic,
       "拭=ヌグエ 払=バライ "},
      {"names of different kinds (a given name, a place)",
       "弥彦",
       {{6, "ヤヒコ", "名詞,固有名詞,人名,名,*,*,弥彦,ヤヒコ,ヤヒコ"}},
       {{6, "イヤヒコ", "名詞,固有名詞,地域,一般,*,*,弥彦,イヤヒコ,イヤヒコ"}},
       "弥彦=ヤヒコ "},
      {"a name and a common noun",
       "明王",
       {{6, "ミョウオウ", "名詞,一般,*,*,*,*,明王,ミョウオウ,ミョーオー"}},
       {{6, "メイオウ", "名詞,固有名詞,人名,一般,*,*,明王,メイオウ,メイオー"}},
       "明王=ミョウオウ "},
      {"an adjective's stem and そう, not UniDic's noun spelt so",
       "重そう",
       {{3, "オモ", "形容詞,自立,*,*,形容詞・アウオ段,ガル接続,重い,オモ,オモ"},
        {6, "ソウ", "名詞,接尾,助動詞語幹,*,*,*,そう,ソウ,ソー"}},
       {{9, "ジュウソウ", "名詞,一般,*,*,*,*,重そう,ジュウソウ,ジューソー"}},
       "重=オモ そう=ソウ "},
      {"a suffix after a verb's stem in UniDic's cut",
       "買い上げ日",
       {{12, "カイアゲ", "名詞,一般,*,*,*,*,買い上げ,カイアゲ,カイアゲ"}, {3, "ビ", "名詞,接尾,一般,*,*,*,日,ビ,ビ"}},
       {{12, "カイアゲ", "動詞,自立,*,*,一段,連用形,買い上げる,カイアゲ,カイアゲ"},
        {3, "ヒ", "名詞,一般,*,*,*,*,日,ヒ,ヒ"}},
       "買い上げ=カイアゲ 日=ビ "},
  });
}

}  // namespace
