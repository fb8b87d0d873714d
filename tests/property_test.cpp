// Nothing of the text is lost: with markup made of bytes that the text
// never holds, deleting every reading and every mark from the output
// gives back the input.

#include <gtest/gtest.h>

#include <random>

#include "fixture_table.h"
#include "sub/output/gokana.h"
#include "sub/readings/known.h"

namespace {

const Config kMarks{"\x01", "\x02", "\x03", "\x04"};

std::string Strip(std::string_view out) {
  std::string text;
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (out[i] == '\x01') {
      const std::size_t close = out.find('\x02', i);
      if (close == std::string_view::npos) {
        ADD_FAILURE() << "reading without its closing mark";
        break;
      }
      i = close;
    } else if (out[i] != '\x03' && out[i] != '\x04') {
      text += out[i];
    }
  }
  return text;
}

// Random text of the kinds a user sends: kana, kanji, ASCII, blanks,
// line breaks, and now and then bytes that are no UTF-8.
std::string RandomText(std::mt19937& random, std::size_t pieces) {
  static const std::vector<std::string> pool = {
      "漢字", "食べる", "日帰り", "話し合い", "東京", "行き先", "立ち食い", "今日", "は", "を", "ひらがな",
      "カタカナ", "コーヒー", "ヶ月", "々", "〆", "龘", "𠮟る", "ガス代", "2日目", "abc", "123", " ",
      "\t", "\r\n", "\n", "\r", "\u3000", "。", "、", "！", "?", "\xff", "\xe3\x81", "\x80",
      std::string(1, '\0'), "<rt>", "&", "ｶﾀｶﾅ", "ー", "一人", "3月", "三本", "赤々", "何人", "二十日", "１０分"};
  std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
  std::string text;
  for (std::size_t i = 0; i < pieces; ++i) text += pool[pick(random)];
  return text;
}

TEST(Property, ReadingsAndMarksRemovedGiveTheInputBack) {
  const Csvlist table = Fixture_table();
  std::mt19937 random(1215);
  std::uniform_int_distribution<std::size_t> pieces(0, 200);
  for (int round = 0; round < 400; ++round) {
    const std::string text = RandomText(random, pieces(random));
    ASSERT_EQ(Strip(Gokana(kMarks, text, table)), text) << "round " << round;
    ASSERT_EQ(Strip(Gokana(kMarks, text, table, Improved_reading())), text) << "round " << round;
    // Known kanji leave readings out, never text.
    for (Reading knowing : {Reading{}, Improved_reading()}) {
      knowing.Known = Known_kanji(2, {"漢"});
      ASSERT_EQ(Strip(Gokana(kMarks, text, table, knowing)), text) << "round " << round;
    }
  }
}

TEST(Property, LongLinesAreCutWithoutLoss) {
  const Csvlist table = Fixture_table();
  std::mt19937 random(64);
  // Several times the chunk limit, with and without line feeds.
  for (int round = 0; round < 4; ++round) {
    std::string text = RandomText(random, 60000);
    if (round % 2 == 0) {
      for (char& c : text) {
        if (c == '\n') c = 'n';
      }
    }
    ASSERT_EQ(Strip(Gokana(kMarks, text, table)), text) << "round " << round;
    ASSERT_EQ(Strip(Gokana(kMarks, text, table, Improved_reading())), text) << "round " << round;
  }
}

}  // namespace
