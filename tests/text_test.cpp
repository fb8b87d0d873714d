// The text library's blanks and letter case: one Trim for every set of
// blanks the settings use.

#include "text/trim.h"

#include <gtest/gtest.h>

namespace {

TEST(Text, TrimCutsAnyMixOfTheGivenBlanksAtBothEnds) {
  struct Case {
    const char* what;
    std::string_view text, blanks, want;
  };
  const Case cases[] = {
      {"ASCII blanks", " \t a b \t ", " \t", "a b"},
      {"only blanks", " \t\t ", " \t", ""},
      {"empty", "", " \t", ""},
      {"a blank not in the set stays", "\ra\r", " \t", "\ra\r"},
      {"the ideographic space", "\u3000\u3000漢字\u3000", "\u3000", "漢字"},
      {"mixed, in any order", "\u3000 \u3000a\t\u3000 ", " \t\u3000", "a"},
      // U+3000 is E3 80 80: a character that merely starts with E3 is kept.
      {"a character sharing the lead byte", "\u3042\u3000", "\u3000", "\u3042"},
      {"INI blanks", "\v\f key \r", " \t\r\v\f", "key"},
  };
  for (const Case& c : cases) EXPECT_EQ(Trim(c.text, c.blanks), c.want) << c.what;
  EXPECT_EQ(Trim_left("  a  ", " "), "a  ");
  EXPECT_EQ(Trim_right("  a  ", " "), "  a");
}

TEST(Text, AsciiLowerLeavesEverythingButAToZ) {
  EXPECT_EQ(Ascii_lower("Shift_JIS CP932 @[`{"), "shift_jis cp932 @[`{");
  EXPECT_EQ(Ascii_lower("ＡＢＣ\xC3\x89"), "ＡＢＣ\xC3\x89");  // full-width letters and É stay
}

}  // namespace
