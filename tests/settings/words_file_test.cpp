// The user's words files: what a line gives, what is skipped and how it is
// told, and the encodings; and the value of the known-kanji setting.

#include <gtest/gtest.h>

#include <string>

#include "scratch.h"
#include "settings/known_list.h"
#include "settings/reading_settings.h"
#include "settings/words_file.h"

namespace {

using namespace std::string_literals;

// What the tests compare of a User_word: its place in the file is left out, so expected lists stay
// short.
struct Word {
  std::string surface, reading;
};

std::vector<Word> Words(const Words_read& read) {
  std::vector<Word> out;
  for (const User_word& w : read.words) out.push_back({w.surface, w.reading});
  return out;
}

// EXPECT_EQ on vectors of Word needs this, and finds it because it stands in the same namespace as
// Word.
bool operator==(const Word& a, const Word& b) { return a.surface == b.surface && a.reading == b.reading; }

// Readings come out in katakana whether given in hiragana or katakana. A tab takes precedence over
// a comma as the separator, which is how "A,B社" can be a surface. A last line without a newline
// counts, and comments and blank lines leave no report.
TEST(settings_words, GoodLinesInEveryForm) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<Word> want;
  };
  const Case cases[] = {
      {"tab", "大谷翔平\tおおたにしょうへい\n", {{"大谷翔平", "オオタニショウヘイ"}}},
      {"comma, katakana", "羽生結弦,ハニュウユヅル", {{"羽生結弦", "ハニュウユヅル"}}},
      {"blanks around the fields, CR LF", "  東方 \t とうほう \r\n", {{"東方", "トウホウ"}}},
      {"a comma in a surface after a tab", "A,B社\tえーびーしゃ\n", {{"A,B社", "エービーシャ"}}},
      {"the long-vowel mark and ゝ", "ラーメン屋,らーめんや\n", {{"ラーメン屋", "ラーメンヤ"}}},
      {"comments and blank lines", "# names\n\n   \n#x,y\n山田,やまだ\n", {{"山田", "ヤマダ"}}},
      {"UTF-8 with its mark", "\xEF\xBB\xBF山田,やまだ\n", {{"山田", "ヤマダ"}}},
      // 山田,やまだ in Shift_JIS: not UTF-8, so decoded as Shift_JIS.
      {"Shift_JIS", "\x8E\x52\x93\x63,\x82\xE2\x82\xDC\x82\xBE\r\n", {{"山田", "ヤマダ"}}},
  };
  for (const Case& c : cases) {
    const Words_read read = Parse_words(c.bytes, "w.txt");
    EXPECT_EQ(Words(read), c.want) << c.what;
    EXPECT_EQ(read.report, "") << c.what;
  }
}

TEST(settings_words, BadLinesAreToldAndSkipped) {
  const std::string bytes = "山田,やまだ\n"
                            "no separator\n"
                            ",やまだ\n"
                            "山田,\n"
                            "山田,yamada\n"
                            "山 田,やまだ\n"
                            "山田,やま\0だ\n"s
                            "田中\tたなか\n";
  const Words_read read = Parse_words(bytes, "w.txt");
  EXPECT_EQ(Words(read), (std::vector<Word>{{"山田", "ヤマダ"}, {"田中", "タナカ"}}));
  EXPECT_EQ(read.report,
            "w.txt:2: no tab or comma between the surface and the reading\n"
            "w.txt:3: the surface is empty\n"
            "w.txt:4: the reading is empty\n"
            "w.txt:5: the reading holds something other than kana and ー\n"
            "w.txt:6: the surface holds a blank or a control character\n"
            "w.txt:7: the reading holds something other than kana and ー\n");
}

// The longest a reading may be is as long as a surface, and each word
// keeps where it came from, for what the dictionary says of it later.
TEST(settings_words, LongReadingsAreToldAndSkipped) {
  // The limit counts characters, not bytes: at 256 characters, at_most is 768 bytes of UTF-8 and
  // still accepted, and one more "い" is too much.
  std::string at_most, too_long;
  for (std::size_t i = 0; i < kMaxWordChars; ++i) at_most += "あ";
  too_long = at_most + "い";
  std::string want_reading;
  for (std::size_t i = 0; i < kMaxWordChars; ++i) want_reading += "ア";
  // The third reading is both too long and not kana. The report names the kana fault, so that one
  // takes precedence over the length.
  const Words_read read = Parse_words("山田," + too_long + "\n田中," + at_most + "\n長," + std::string(5000 * 3, 'x') +
                                          "\n",
                                      "w.txt");
  ASSERT_EQ(read.words.size(), 1u);
  EXPECT_EQ(read.words[0].surface, "田中");
  EXPECT_EQ(read.words[0].reading, want_reading);
  EXPECT_EQ(read.words[0].where, "w.txt:2");
  EXPECT_EQ(read.report,
            "w.txt:1: the reading is longer than 256 characters\n"
            "w.txt:3: the reading holds something other than kana and ー\n");
}

TEST(settings_words, AtMostTwentyBadLinesAreNamed) {
  std::string bytes;
  for (int i = 0; i < 25; ++i) bytes += "bad\n";
  bytes += std::string(kMaxWordChars + 1, 'a') + ",あ\n" + std::string(kMaxWordChars, 'a') + ",あ\n";
  const Words_read read = Parse_words(bytes, "w.txt");
  ASSERT_EQ(read.words.size(), 1u);
  EXPECT_EQ(read.words[0].surface.size(), kMaxWordChars);
  EXPECT_EQ(read.report.rfind("w.txt:1: no tab", 0), 0u);
  EXPECT_NE(read.report.find("w.txt:20: no tab"), std::string::npos);
  EXPECT_EQ(read.report.find("w.txt:21:"), std::string::npos);
  EXPECT_NE(read.report.find("w.txt: 6 more bad lines skipped\n"), std::string::npos) << read.report;
}

TEST(settings_words, FilesAreJoinedAndALaterLineWins) {
  const Scratch scratch;
  Spit(scratch.dir / "a.txt", "山田,やまだ\n田中,たなか\n");
  Spit(scratch.dir / "b.txt", "山田,さんだ\n");
  std::string report;
  // Starts as true so that the check below shows the call clearing it.
  bool unreadable = true;
  const std::vector<User_word> words =
      Read_all_words({scratch.path("a.txt"), scratch.path("b.txt")}, report, unreadable);
  EXPECT_FALSE(unreadable);
  ASSERT_EQ(words.size(), 2u);
  // The later line replaces the reading in the earlier entry's place: 山田 stays first with サンダ, and
  // there are two words, not three.
  EXPECT_EQ(words[0].reading, "サンダ");
  EXPECT_EQ(words[1].reading, "タナカ");
  // The readable file comes second, so this also shows that a later success does not clear the
  // flag set by the missing one.
  Read_all_words({scratch.path("missing.txt"), scratch.path("a.txt")}, report, unreadable);
  EXPECT_TRUE(unreadable);
  EXPECT_NE(report.find(scratch.path("missing.txt") + ": cannot read the words file"), std::string::npos) << report;
  const Words_read directory = Read_words(scratch.dir.string());
  EXPECT_FALSE(directory.readable);
  // A folder is told as one, as any other reason is.
  EXPECT_EQ(directory.report, scratch.dir.string() + ": cannot read the words file: Is a directory\n");
  EXPECT_TRUE(directory.words.empty());
}

}  // namespace

namespace {

TEST(settings_known, PartsGradesAndFiles) {
  const Scratch scratch;
  Spit(scratch.dir / "learned.txt", "\x8a\xbf\x8e\x9a");  // 漢字 in Shift_JIS
  Spit(scratch.dir / "utf8.txt", "\xEF\xBB\xBF学校");
  // Parse_known_list splits the value and joins relative paths to the folder it is given;
  // Read_known_list then reads the files. Commas and semicolons both separate parts, blanks around
  // a part are dropped, and empty parts pass without a word. The last argument is the place that
  // starts each report line.
  const Known_list list =
      Read_known_list(Parse_known_list(
          " grade:1 , joyo;grade:9,file:learned.txt, file:utf8.txt ,what, file:none.txt,,", scratch.dir.string(),
          "c.ini:3"));
  // joyo gives 8, above the 6 school grades, and the refused grade:9 leaves it alone.
  EXPECT_EQ(list.grade, 8);
  EXPECT_EQ(list.texts, (std::vector<std::string>{"漢字", "学校"}));
  EXPECT_EQ(list.report,
            "c.ini:3: no school grade 9 (grades are 1 to 6); ignored\n"
            "c.ini:3: unknown part 'what' (grade:N, joyo or file:PATH); ignored\n"
            "c.ini:3: cannot read the known-kanji file '" + scratch.path("none.txt") + "'; ignored\n");
  EXPECT_EQ(Read_known_list(Parse_known_list("grade:3", "", "x")).grade, 3);
  // The command's --known is relative to the working directory.
  EXPECT_EQ(Parse_known_list("file:a/b.txt", "", "--known").parts.at(0).path, "a/b.txt");
  EXPECT_EQ(Folder_of("conf/config.ini"), "conf");
  // A bare file name gives an empty folder, and with an empty folder Parse_known_list leaves a
  // path as written, as the a/b.txt check shows.
  EXPECT_EQ(Folder_of("config.ini"), "");
}

}  // namespace
