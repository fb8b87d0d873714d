// The built-in kanji reading table holds to its rules.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

#include "fixture_table.h"
#include "sub/gcsv/csvfiles.h"
#include "sub/readings/script.h"
#include "text/utf8.h"

namespace {

// Counts code points, not bytes, by stepping on by each decoded length: 𠮟 takes four bytes and
// counts as one.
std::size_t Chars(std::string_view s) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size(); i += utf8::Decode(s, i).length) ++n;
  return n;
}

// The range ends at ん (U+3093), so katakana and the long mark ー fail; the set then takes ぁぃぅぇぉ and
// ゎ out of it. An empty reading passes the loop untouched and is refused by the last line.
bool AllowedHiragana(std::string_view reading) {
  // Plain, voiced and semi-voiced hiragana and small っゃゅょ.
  static const std::set<std::int32_t> small = {0x3041, 0x3043, 0x3045, 0x3047, 0x3049, 0x308E};
  for (std::size_t i = 0; i < reading.size();) {
    const utf8::Char c = utf8::Decode(reading, i);
    if (c.code < 0x3041 || c.code > 0x3093 || small.count(c.code)) return false;
    i += c.length;
  }
  return !reading.empty();
}

TEST(Table, FileHasTheExactFormat) {
  const std::string_view bytes = *Csvfiles_open("kanjiyomi.csv");
  EXPECT_NE(bytes.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_EQ(bytes.find('\r'), std::string_view::npos);
  EXPECT_EQ(bytes.find('"'), std::string_view::npos);
  EXPECT_NE(bytes.back(), '\n');
  // With no newline after the last line, 2142 newlines separate 2143 lines: the header and 2142
  // kanji.
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 2142);
  EXPECT_EQ(bytes.substr(0, bytes.find('\n')), "kanji,yomi1,yomi2,yomi3,yomi4,yomi5,yomi6,yomi7,yomi8");
  EXPECT_FALSE(Csvfiles_open("other.csv").has_value());
}

TEST(Table, RowsFollowTheRules) {
  const std::vector<Csvrow>& rows = Builtin_table().rows;
  ASSERT_EQ(rows.size(), 2143u);
  EXPECT_EQ(rows.front()[0], "kanji");
  EXPECT_EQ(rows.back(), (Csvrow{"騙", "だま", "かた", "", "", "", "", "", ""}));
  std::set<std::string> kanji;
  std::size_t readings = 0;
  for (std::size_t r = 1; r < rows.size(); ++r) {
    const Csvrow& row = rows[r];
    SCOPED_TRACE(row[0]);
    // This must stop the test, since the loop below indexes cells 1 to 8, which a shorter row
    // would not have.
    ASSERT_EQ(row.size(), 9u);
    EXPECT_EQ(Chars(row[0]), 1u);
    EXPECT_TRUE(IsKanji(utf8::Decode(row[0], 0).code));
    EXPECT_TRUE(kanji.insert(row[0]).second) << "two rows";
    EXPECT_FALSE(row[1].empty());
    std::set<std::string> seen;
    for (std::size_t i = 1; i < 9; ++i) {
      if (row[i].empty()) {
        // Readings are packed to the left: 亜 has one reading, so its first empty cell is 2 and
        // cells 2 to 8 must be empty.
        for (std::size_t j = i; j < 9; ++j) EXPECT_EQ(row[j], "");
        break;
      }
      ++readings;
      EXPECT_TRUE(AllowedHiragana(row[i])) << row[i];
      EXPECT_TRUE(seen.insert(row[i]).second) << row[i];
      // Longest reading first, ties allowed: 下 has くだ, もと, しも, した and then お. Cell 1 has only the
      // kanji before it, so the comparison starts at cell 2.
      if (i > 1) {
        EXPECT_LE(Chars(row[i]), Chars(row[i - 1])) << row[i];
      }
    }
  }
  EXPECT_GE(readings, 3900u);
}

TEST(Table, KnownLinesStandAsTheyShould) {
  const std::vector<Csvrow>& rows = Builtin_table().rows;
  const std::pair<std::size_t, std::string> lines[] = {
      {2, "亜,あ,,,,,,,"},
      {7, "悪,わる,あく,お,,,,,"},
      {132, "下,くだ,もと,しも,した,お,さ,げ,か"},
      {653, "合,かっ,がっ,ごう,あ,,,,"},
      {830, "七,なの,なな,しち,,,,,"},
      {971, "承,うけたまわ,しょう,,,,,,"},
      {1011, "上,しょう,じょう,のぼ,かみ,うわ,うえ,あ,"},
      {1957, "匁,もんめ,,,,,,,"},
      {2143, "騙,だま,かた,,,,,,"},
  };
  for (const auto& [line, want] : lines) {
    std::string got = rows[line - 1][0];
    for (std::size_t i = 1; i < rows[line - 1].size(); ++i) got += "," + rows[line - 1][i];
    EXPECT_EQ(got, want) << "line " << line;
  }
}

TEST(Table, ListFormsAreFoundAndCommonFormsAreNot) {
  const Csvlist& table = Builtin_table();
  for (const char* listed : {"塡", "剝", "頰", "𠮟"}) EXPECT_FALSE(Csv_read_seek(table, listed)[0].empty()) << listed;
  for (const char* common : {"填", "剥", "頬", "叱"}) EXPECT_TRUE(Csv_read_seek(table, common)[0].empty()) << common;
  // The five kanji of the older list stand where they stood there.
  const std::vector<Csvrow>& rows = table.rows;
  // An absent kanji gets rows.size(), so a missing row shows up below as a wrong position.
  const auto index = [&](std::string_view k) {
    return std::find_if(rows.begin(), rows.end(), [&](const Csvrow& row) { return row[0] == k; }) - rows.begin();
  };
  for (const auto& [before, dropped, after] : {std::tuple{"蛇", "勺", "尺"}, std::tuple{"銭", "銑", "潜"},
                                               std::tuple{"朝", "脹", "貼"}, std::tuple{"穂", "錘", "随"},
                                               std::tuple{"問", "匁", "冶"}}) {
    EXPECT_EQ(index(dropped), index(before) + 1) << dropped;
    EXPECT_EQ(index(after), index(dropped) + 1) << dropped;
  }
}

}  // namespace
