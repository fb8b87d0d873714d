// Words whose reading the rest of their clause or sentence decides, in a
// clause thousands of words long: each is read as it is in a short one, a
// word at the far end still counts, and the time stays linear (the
// benchmark's hostile rows measure it).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture_table.h"
#include "sub/config.h"
#include "sub/output/gokana.h"
#include "sub/reading.h"

namespace {

struct Long_clause_case {
  std::string repeated;  // said again and again, no mark that ends the clause between
  std::string last;      // what ends the text
  std::string each;      // the output of every repetition
};

std::string Times(const std::string& s, std::size_t n) {
  std::string out;
  out.reserve(s.size() * n);
  for (std::size_t i = 0; i < n; ++i) out += s;
  return out;
}

TEST(LongClause, EveryRepetitionIsReadAsInAShortClauseAndTheFarEndCounts) {
  const std::vector<Long_clause_case> cases = {
      // 方 and the honour at the end of its clause.
      {"あの方が", "いらっしゃる", "あの<ruby>方<rt>かた</rt></ruby>が"},
      {"あの方が", "", "あの<ruby>方<rt>ほう</rt></ruby>が"},
      {"その方のお", "名前を伺う", "その<ruby>方<rt>かた</rt></ruby>のお"},
      {"その方のお", "", "その<ruby>方<rt>ほう</rt></ruby>のお"},
      // 何時まで and a word of the hours at the end of its sentence.
      {"何時まで", "朝", "<ruby>何時<rt>なんじ</rt></ruby>まで"},
      // 皆 and how its sentence ends, quotes opened and never closed.
      {"皆が", "", "<ruby>皆<rt>みな</rt></ruby>が"},
      {"皆が", "ですね", "<ruby>皆<rt>みんな</rt></ruby>が"},
      {"「皆が", "ですね", "「<ruby>皆<rt>みんな</rt></ruby>が"},
  };
  const Reading readmode = Improved_reading();
  for (const Long_clause_case& c : cases) {
    // One chunk of the analyser's (under 64 KiB), so that no cut of the
    // text between chunks changes a word near it.
    const std::size_t many = 60000 / c.repeated.size();
    for (const std::size_t n : {std::size_t{20}, many}) {
      const std::string out = Gokana(Ruby_config(), Times(c.repeated, n) + c.last, Builtin_table(), readmode);
      // The first repetitions of 何時 may differ (IPADIC reads the first
      // いつ): all but the two at either end.
      EXPECT_NE(out.find(Times(c.each, n - 4)), std::string::npos) << c.repeated << " x " << n << " + " << c.last;
    }
  }
}

}  // namespace
