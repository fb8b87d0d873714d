// Sharing a word's reading out among its kanji.

#include <gtest/gtest.h>

#include "fixture_table.h"
#include "sub/readings/align.h"
#include "sub/readings/script.h"

namespace {

TEST(Ubunkai, DevoicesTheFirstVoicedKanaOfTheSearchOrder) {
  const std::pair<std::string, std::string> cases[] = {
      {"ばが", "ばか"}, {"がば", "かば"}, {"かがみ", "かかみ"}, {"ぎごえ", "きごえ"},
      {"ぐいぐい", "くいぐい"}, {"ぼ", "ほ"}, {"づ", "つ"}, {"ぱい", "ぱい"},
      {"ゔ", "ゔ"}, {"ガ", "ガ"}, {"", ""}, {"?", "?"},
  };
  for (const auto& [in, want] : cases) EXPECT_EQ(ubunkai(in), want) << in;
}

TEST(CsvReadSeek, FindsTheFirstRowWhoseKanjiMatches) {
  const Csvlist& table = Builtin_table();
  const auto hai = Csv_read_seek(table, "杯");
  EXPECT_EQ(hai[0], "さかずき");
  EXPECT_EQ(hai[1], "はい");
  for (int i = 2; i < 8; ++i) EXPECT_EQ(hai[i], "");

  for (const char* seek : {"嘘", "k", "y", ""}) {
    for (std::string_view field : Csv_read_seek(table, seek)) EXPECT_EQ(field, "") << seek;
  }
  for (std::string_view field : Csv_read_seek(Make_csvlist({}), "日")) EXPECT_EQ(field, "");

  // The first of two rows wins, and a short row reads as padded.
  const Csvlist twice = Make_csvlist({{"日", "ひ"}, {"日", "にち", "か"}});
  const auto hi = Csv_read_seek(twice, "日");
  EXPECT_EQ(hi[0], "ひ");
  EXPECT_EQ(hi[1], "");
}

struct MixedCase {
  const char* surface;
  const char* features;
  const char* want;
};

std::string Mixed(const MixedCase& c, const Config& markup, const Csvlist& table) {
  return mixed_token(c.surface, Divtango(c.surface).first, c.features, markup, table);
}

TEST(MixedToken, SharesTheReadingGreedilyFromLeftToRight) {
  const Csvlist& table = Builtin_table();
  const MixedCase cases[] = {
      {"日帰り", "ひがえり", "<ruby>日<rt>ひ</rt></ruby><ruby>帰<rt>がえ</rt></ruby>り"},
      {"食べる", "たべる", "<ruby>食<rt>た</rt></ruby>べる"},
      {"話し合い", "はなしあい", "<ruby>話<rt>はなし</rt></ruby>し<ruby>合<rt>あ</rt></ruby>い"},
      {"行き先", "いきさき", "<ruby>行<rt>い</rt></ruby>き<ruby>先<rt>さき</rt></ruby>"},
      {"2日目", "ふつかめ", "2<ruby>日<rt>か</rt></ruby><ruby>目<rt>め</rt></ruby>"},
      {"立ち食い", "たちぐい", "<ruby>立<rt>た</rt></ruby>ち<ruby>食<rt>ちぐい</rt></ruby>い"},
      {"嘘つき", "うそつき", "<ruby>嘘<rt>?</rt></ruby>つき"},
      {"噛み砕く", "かみくだく", "<ruby>噛<rt>?</rt></ruby>み<ruby>砕<rt>くだ</rt></ruby>く"},
      {"聞き上手", "ききじょうず",
       "<ruby>聞<rt>き</rt></ruby>き<ruby>上<rt>じょう</rt></ruby><ruby>手<rt>?</rt></ruby>"},
      {"日帰り", "?", "<ruby>日<rt>?</rt></ruby><ruby>帰<rt>?</rt></ruby>り"},
      {"ガス代", "がすだい", "ガス<ruby>代<rt>だい</rt></ruby>"},
      {"テレビ", "てれび", "テレビ"},
      {"々", "?", "<ruby>々<rt>?</rt></ruby>"},
      // A later kanji still finds its reading after an earlier one got "?".
      {"嘘日", "うそひ", "<ruby>嘘<rt>?</rt></ruby><ruby>日<rt>ひ</rt></ruby>"},
      // Stray bytes are copied and never looked up.
      {"\xff食べ", "たべ", "\xff<ruby>食<rt>た</rt></ruby>べ"},
  };
  for (const MixedCase& c : cases) EXPECT_EQ(Mixed(c, Ruby_config(), table), c.want) << c.surface;
}

TEST(MixedToken, DevoicingTurnsOnlyTheFirstVoicedKanaOfTheOrder) {
  // ぎ comes before ご in the order, so ぎごえ becomes きごえ, in which no
  // reading of 声 occurs; 杯 meets a semi-voiced ぱ that is never changed.
  const Csvlist& table = Builtin_table();
  EXPECT_EQ(Mixed({"声x", "ぎごえ", ""}, Ruby_config(), table), "<ruby>声<rt>?</rt></ruby>x");
  EXPECT_EQ(Mixed({"杯x", "ぱい", ""}, Ruby_config(), table), "<ruby>杯<rt>?</rt></ruby>x");
  EXPECT_EQ(Mixed({"声x", "ごえ", ""}, Ruby_config(), table), "<ruby>声<rt>ごえ</rt></ruby>x");
}

TEST(MixedToken, WritesTheConfiguredMarkupAroundEachKanji) {
  const Csvlist table = Fixture_table();
  EXPECT_EQ(Mixed({"日帰り", "ひがえり", ""}, Config{"(", ")", "|", ""}, table), "|日(ひ)|帰(がえ)り");
  EXPECT_EQ(Mixed({"日帰り", "ひがえり", ""}, Config{"", "", "", ""}, table), "日ひ帰がえり");
}

}  // namespace
