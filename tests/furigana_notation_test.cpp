// Readings the text already gives: kept in the output's markup, taken from
// another notation with --from, through the real command.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "run_program.h"

namespace {

namespace fs = std::filesystem;

class FuriganaNotation : public testing::Test {
 protected:
  fs::path dir = Scratch_dir();
  void TearDown() override { fs::remove_all(dir); }
  Ran Run(const std::vector<std::string>& args, std::string_view input = "") {
    return Run_program(Built("furigana"), args, input, dir);
  }
  // Through a pipe, as `cat FILE | furigana ARGS` runs it.
  Ran Piped(const std::string& file, const std::string& args) {
    return Run_program("/bin/sh", {"-c", "cat " + Quote(file) + " | " + Quote(Built("furigana")) + " " + args}, "",
                       dir);
  }
};

// The same text in each notation --from reads: 明日 and 今日 with readings
// the dictionary would not give them (あした, きょう), 漢字 without one.
const std::map<std::string, std::string> kGiven = {
    {"aozora", "｜明日《あす》と今日《こんにち》の漢字。"},
    {"ruby", "<ruby>明日<rt>あす</rt></ruby>と<ruby>今日<rp>(</rp><rt>こんにち</rt><rp>)</rp></ruby>の漢字。"},
    {"parens", "明日(あす)と今日（こんにち）の漢字。"},
    {"brackets", " 明日[あす]と今日[こんにち]の漢字。"},
};

// What each output format makes of it when the notation is another one.
const std::map<std::string, std::string> kConverted = {
    {"", "<ruby>明日<rt>あす</rt></ruby>と<ruby>今日<rt>こんにち</rt></ruby>の<ruby>漢字<rt>かんじ</rt></ruby>。"},
    {"ruby", "<ruby>明日<rt>あす</rt></ruby>と<ruby>今日<rt>こんにち</rt></ruby>の<ruby>漢字<rt>かんじ</rt></ruby>。"},
    {"rp",
     "<ruby>明日<rp>(</rp><rt>あす</rt><rp>)</rp></ruby>と<ruby>今日<rp>(</rp><rt>こんにち</rt><rp>)</rp></ruby>の<ruby>漢字"
     "<rp>(</rp><rt>かんじ</rt><rp>)</rp></ruby>。"},
    {"aozora", "｜明日《あす》と｜今日《こんにち》の｜漢字《かんじ》。"},
    {"brackets", " 明日[あす]と 今日[こんにち]の 漢字[かんじ]。"},
    {"parens", "明日(あす)と今日(こんにち)の漢字(かんじ)。"},
};

// And when it is the same one: the given readings stay as they are written.
const std::map<std::string, std::string> kKept = {
    {"aozora", "｜明日《あす》と今日《こんにち》の｜漢字《かんじ》。"},
    {"ruby",
     "<ruby>明日<rt>あす</rt></ruby>と<ruby>今日<rp>(</rp><rt>こんにち</rt><rp>)</rp></ruby>の<ruby>漢字<rt>かんじ</rt>"
     "</ruby>。"},
    {"parens", "明日(あす)と今日（こんにち）の漢字(かんじ)。"},
    {"brackets", " 明日[あす]と今日[こんにち]の 漢字[かんじ]。"},
};

TEST_F(FuriganaNotation, FromEveryNotationToEveryFormat) {
  for (const auto& [from, text] : kGiven) {
    for (const auto& [format, converted] : kConverted) {
      std::vector<std::string> args = {"--from", from};
      if (!format.empty()) args.insert(args.end(), {"--format", format});
      const Ran ran = Run(args, text);
      EXPECT_EQ(ran.status, 0) << ran.err;
      EXPECT_EQ(ran.err, "");
      // Without --format the markup is the settings file's: HTML ruby, in
      // which the ruby of the text is kept as it is.
      const bool same = from == format || (from == "ruby" && format.empty());
      EXPECT_EQ(ran.out, same ? kKept.at(from) : converted) << from << " to " << format;
    }
  }
}

TEST_F(FuriganaNotation, RoundTripsBetweenEveryPairOfNotations) {
  for (const auto& [from, text] : kGiven) {
    // Its own notation: an annotated text comes back unchanged.
    const Ran once = Run({"--from", from, "--format", from}, text);
    EXPECT_EQ(Run({"--from", from, "--format", from}, once.out).out, once.out) << from;
    EXPECT_EQ(Run({"--format", from}, once.out).out, once.out) << from;
    // Into another and back: the readings survive, written as the command
    // writes them.
    for (const auto& [to, unused] : kGiven) {
      if (to == from) continue;
      const Ran there = Run({"--from", from, "--format", to}, text);
      const Ran back = Run({"--from", to, "--format", from}, there.out);
      EXPECT_EQ(back.out, kConverted.at(from)) << from << " to " << to << " and back";
    }
  }
}

TEST_F(FuriganaNotation, ASecondRunChangesNothing) {
  // Without --format, in the settings file's markup (HTML ruby by default,
  // or the file's own), and in each format.
  const std::string text = "田中さんは東京の大学で漢字を勉強した。";
  const Ran first = Run({}, text);
  EXPECT_EQ(first.out,
            "<ruby>田中<rt>たなか</rt></ruby>さんは<ruby>東京<rt>とうきょう</rt></ruby>の<ruby>大学<rt>だいがく</rt>"
            "</ruby>で<ruby>漢字<rt>かんじ</rt></ruby>を<ruby>勉強<rt>べんきょう</rt></ruby>した。");
  EXPECT_EQ(Run({}, first.out).out, first.out);
  EXPECT_EQ(Run({}, "<ruby>田中<rt>たなか</rt></ruby>").out, "<ruby>田中<rt>たなか</rt></ruby>");
  struct Markup {
    std::string ini, once;
  };
  const Markup markups[] = {
      {"[kakko]\nKakko1=(\nKakko2=)\n", "<ruby>田中(たなか)</ruby>さん"},
      // 《 》 and ｜ in Shift_JIS.
      {"[kakko]\nKakko1=\x81\x73\nKakko2=\x81\x74\n[kugiri]\nKugiri1=\x81\x62\n", "｜田中《たなか》</ruby>さん"},
  };
  for (const Markup& m : markups) {
    Spit(dir / "config.ini", m.ini);
    const Ran once = Run({}, "田中さん");
    EXPECT_EQ(once.out, m.once);
    EXPECT_EQ(Run({}, once.out).out, m.once);
  }
  fs::remove(dir / "config.ini");
  for (const std::string format : {"ruby", "rp", "aozora", "brackets", "parens"}) {
    const Ran once = Run({"--format", format}, text + "\n" + text);
    EXPECT_EQ(Run({"--format", format}, once.out).out, once.out) << format;
  }
}

TEST_F(FuriganaNotation, TheStandardReadingsWithoutFormatStayTheServersOutput) {
  // Byte for byte what the server writes, markup of the text and all.
  const std::string doubled = "<ruby><ruby>漢字<rt>かんじ</rt></ruby><rt>かんじ</rt></ruby>";
  EXPECT_EQ(Run({"--reading", "standard"}, "<ruby>漢字<rt>かんじ</rt></ruby>").out, doubled);
  Spit(dir / "config.ini", "[reading]\nMode=standard\n");
  EXPECT_EQ(Run({}, "<ruby>漢字<rt>かんじ</rt></ruby>").out, doubled);
  // A format or --from keeps the readings in the standard mode too.
  EXPECT_EQ(Run({"--format", "ruby"}, "<ruby>漢字<rt>かんじ</rt></ruby>").out, "<ruby>漢字<rt>かんじ</rt></ruby>");
  EXPECT_EQ(Run({"--from", "ruby"}, "<ruby>漢字<rt>かんじ</rt></ruby>").out, "<ruby>漢字<rt>かんじ</rt></ruby>");
}

TEST_F(FuriganaNotation, ReadingsAsProseWritesThemAreKept) {
  struct Case {
    std::vector<std::string> args;
    std::string text, out;
  };
  const Case cases[] = {
      // Full-width parentheses after the kanji, the usual way in prose.
      {{"--format", "parens"}, "東京（とうきょう）に行く", "東京（とうきょう）に行(い)く"},
      {{"--format", "parens"}, "霞ヶ関（かすみがせき）", "霞ヶ関（かすみがせき）"},
      // Not a reading: no kanji before it, or not kana in it.
      {{"--format", "parens"}, "彼（注）", "彼(かれ)（注(ちゅう)）"},
      {{"--format", "parens"}, "東京（トウキョウ）", "東京（トウキョウ）"},
      {{"--format", "parens"}, "東京(とうきょう）", "東京(とうきょう)(とうきょう）"},
      // Brackets without the blank: the kanji before them.
      {{"--format", "brackets"}, "私は漢字[かんじ]", " 私[わたし]は漢字[かんじ]"},
      {{"--format", "brackets"}, "行った。大阪[おおさか]", " 行[い]った。大阪[おおさか]"},
      {{"--format", "brackets"}, " 私[わたし]は漢字[かんじ]", " 私[わたし]は漢字[かんじ]"},
      // With the blank the base runs back to it, kana included.
      {{"--from", "brackets"}, "今 お茶目[おちゃめ]な", "<ruby>今<rt>いま</rt></ruby><ruby>お茶目<rt>おちゃめ</rt></ruby>な"},
      {{"--from", "brackets"}, "a[か]漢字[かんじ]", "a[か]<ruby>漢字<rt>かんじ</rt></ruby>"},
  };
  for (const Case& c : cases) {
    const Ran ran = Run(c.args, c.text);
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(ran.out, c.out) << c.args[1] << ": " << c.text;
  }
}

TEST_F(FuriganaNotation, AozoraBunkoTextBecomesHtmlRuby) {
  struct Case {
    std::string text, out;
  };
  const Case cases[] = {
      // ｜ marks where the base starts, kana or letters included; without
      // it the base is the run of kanji before 《.
      {"｜田中《たなか》さんは山田《やまだ》さん",
       "<ruby>田中<rt>たなか</rt></ruby>さんは<ruby>山田<rt>やまだ</rt></ruby>さん"},
      {"お｜母さん《かあさん》", "お<ruby>母さん<rt>かあさん</rt></ruby>"},
      {"日本東京《とうきょう》", "<ruby>日本東京<rt>とうきょう</rt></ruby>"},
      {"日本｜東京《とうきょう》", "<ruby>日本<rt>にほん</rt></ruby><ruby>東京<rt>とうきょう</rt></ruby>"},
      {"人々《ひとびと》", "<ruby>人々<rt>ひとびと</rt></ruby>"},
      // Notes pass through untouched; a gaiji is part of the base.
      {"［＃「東京」は太字］東京", "［＃「東京」は太字］<ruby>東京<rt>とうきょう</rt></ruby>"},
      {"※［＃「口＋世」、第3水準1-15-20］《せ》", "<ruby>※［＃「口＋世」、第3水準1-15-20］<rt>せ</rt></ruby>"},
      {"東※［＃「口＋世」］《とうせ》", "<ruby>東※［＃「口＋世」］<rt>とうせ</rt></ruby>"},
      {"※［＃「口＋世」］と", "※［＃「口＋世」］と"},
      {"※［＃「口＋世」］東※［＃「口＋世」］《せとうせ》", "<ruby>※［＃「口＋世」］東※［＃「口＋世」］<rt>せとうせ</rt></ruby>"},
      {"］※［＃「口＋世」］《せ》", "］<ruby>※［＃「口＋世」］<rt>せ</rt></ruby>"},
      // No reading: after kana without ｜, empty, or not closed on its line.
      {"かな《かな》", "かな《かな》"},
      {"東京《》", "<ruby>東京<rt>とうきょう</rt></ruby>《》"},
      {"東京《とう\nきょう》", "<ruby>東京<rt>とうきょう</rt></ruby>《とう\nきょう》"},
      {"《東京《とうきょう》", "《<ruby>東京<rt>とうきょう</rt></ruby>"},
      {"｜\n東京《とうきょう》", "｜\n<ruby>東京<rt>とうきょう</rt></ruby>"},
      // A 《 without its reading leaves the notes after it notes.
      {"《あ［＃「東京」は太字］東京", "《あ［＃「東京」は太字］<ruby>東京<rt>とうきょう</rt></ruby>"},
  };
  for (const Case& c : cases) {
    const Ran ran = Run({"--from", "aozora", "--format", "ruby"}, c.text);
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(ran.out, c.out) << c.text;
  }
  // Kept as they are in Aozora's own format, notes included.
  const std::string text = "［＃「東京」は太字］東京《とうきょう》と大阪";
  EXPECT_EQ(Run({"--format", "aozora"}, text).out, "［＃「東京」は太字］東京《とうきょう》と｜大阪《おおさか》");
  // A page for the browser with the text's own readings.
  const Ran page = Run({"--html", "--from", "aozora"}, "｜田中《たなか》さん<b>");
  EXPECT_NE(page.out.find("<ruby>田中<rt>たなか</rt></ruby>さん&lt;b&gt;</div>"), std::string::npos) << page.out;
}

TEST_F(FuriganaNotation, RubyElementsOfEveryShape) {
  struct Case {
    std::string format, text, out;
  };
  const Case cases[] = {
      // Several bases in one element, <rb>, <rp>.
      {"aozora", "<ruby>漢<rt>かん</rt>字<rt>じ</rt></ruby>", "｜漢《かん》｜字《じ》"},
      {"parens", "<ruby><rb>漢字</rb><rp>（</rp><rt>かんじ</rt><rp>）</rp></ruby>", "漢字(かんじ)"},
      {"parens", "<ruby class=\"x\">漢字<rt>かんじ</rt></ruby>", "漢字(かんじ)"},
      // Any other content is written as it is, never taken apart.
      {"parens", "<ruby><b>漢字</b><rt>かんじ</rt></ruby>", "<ruby><b>漢字</b><rt>かんじ</rt></ruby>"},
      {"parens", "<ruby>漢字</ruby>", "<ruby>漢字</ruby>"},
  };
  for (const Case& c : cases) {
    const Ran ran = Run({"--from", "ruby", "--format", c.format}, c.text);
    EXPECT_EQ(ran.out, c.out) << c.text;
  }
  // The element as it is, in its own notation.
  for (const Case& c : cases) {
    EXPECT_EQ(Run({"--from", "ruby", "--format", "ruby"}, c.text).out, c.text);
  }
}

TEST_F(FuriganaNotation, APipeGivesTheSameBytesAsTheWholeText) {
  // Given readings in short lines and inside a line longer than the
  // analyser's window, where the stream cuts it.
  std::string text;
  for (int i = 0; i < 2000; ++i) text += "<ruby>明日<rt>あす</rt></ruby>は良い天気なので、公園まで歩いて行きました。";
  text += "\n";
  for (int i = 0; i < 20000; ++i) text += i % 3 ? "漢字を食べる。\n" : "｜今日《こんにち》は<ruby>今日<rt>こんにち</rt></ruby>\n";
  Spit(dir / "in.txt", text);
  for (const std::string args : {"", "--from aozora", "--from aozora --jobs 1"}) {
    const Ran piped = Piped("in.txt", args);
    EXPECT_EQ(piped.status, 0) << piped.err;
    std::vector<std::string> split;
    for (std::size_t at = 0; at < args.size();) {
      const std::size_t blank = std::min(args.find(' ', at), args.size());
      split.push_back(args.substr(at, blank - at));
      at = blank + 1;
    }
    split.push_back("in.txt");
    const Ran whole = Run(split);
    EXPECT_TRUE(piped.out == whole.out) << args;
    EXPECT_NE(whole.out.find("<ruby>明日<rt>あす</rt></ruby>は<ruby>良<rt>よ</rt></ruby>い"), std::string::npos);
    EXPECT_EQ(whole.out.find("<ruby><ruby>"), std::string::npos);
  }
}

TEST_F(FuriganaNotation, TheTextsOwnMarkupIsNeverTakenForAReading) {
  struct Case {
    std::vector<std::string> args;
    std::string text, out;
  };
  const Case cases[] = {
      // Aozora's own marks in the text are written as Aozora Bunko's notes.
      {{"--format", "aozora"},
       "彼は《注意》と言った。\n",
       "｜彼《かれ》は※［＃始め二重山括弧、1-1-52］｜注意《ちゅうい》※［＃終わり二重山括弧、1-1-53］と｜言《い》った。\n"},
      {{"--format", "aozora"}, "縦｜線", "｜縦《たて》※［＃縦線、1-1-35］｜線《せん》"},
      {{"--format", "aozora"}, "漢字《》", "｜漢字《かんじ》※［＃始め二重山括弧、1-1-52］※［＃終わり二重山括弧、1-1-53］"},
      // The text's own [ gets no blank, which would start a word.
      {{"--format", "brackets"}, "配列[0]\n", " 配列[はいれつ][0]\n"},
      {{"--format", "brackets"}, "[注]", "[ 注[ちゅう]]"},
      // Aozora's notes of its marks read back as the characters, in a
      // base too; other gaiji stay notes.
      {{"--from", "aozora"},
       "※［＃始め二重山括弧、1-1-52］注意※［＃終わり二重山括弧、1-1-53］",
       "《<ruby>注意<rt>ちゅうい</rt></ruby>》"},
      {{"--from", "aozora", "--format", "brackets"}, "※［＃縦線、1-1-35］《たてせん》", " ｜[たてせん]"},
      {{"--from", "aozora"}, "※［＃「口＋世」、第3水準1-15-20］", "※［＃「口＋世」、第3水準1-15-20］"},
      // Bases and readings written into Aozora's notation: the same notes.
      {{"--from", "ruby", "--format", "aozora"}, "<ruby>《漢<rt>かん</rt></ruby>", "｜※［＃始め二重山括弧、1-1-52］漢《かん》"},
      {{"--from", "ruby", "--format", "aozora"}, "<ruby>漢<rt>か》ん</rt></ruby>", "｜漢《か※［＃終わり二重山括弧、1-1-53］ん》"},
  };
  for (const Case& c : cases) {
    const Ran ran = Run(c.args, c.text);
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(ran.out, c.out) << c.args[1] << ": " << c.text;
  }
  // A settings file's reading mark in the text gets no group mark either,
  // except in the standard readings, which stay the server's output.
  Spit(dir / "config.ini", "[kakko]\nKakko1=(\nKakko2=)\n");
  EXPECT_EQ(Run({}, "配列(0)").out, "<ruby>配列(はいれつ)</ruby>(0)");
  EXPECT_EQ(Run({}, "彼の(あ)").out, "<ruby>彼(かれ)</ruby>の(あ)");
  EXPECT_EQ(Run({"--reading", "standard"}, "配列(0)").out, "<ruby>配列(はいれつ)</ruby><ruby>(</ruby>0)");
}

TEST_F(FuriganaNotation, EachNotationReadsItsOwnOutputBackByteForByte) {
  // A text holding the format's own marks, and the command's output for
  // it, which --from (the notation that reads the format) and --format
  // give back as it is.
  struct Case {
    std::string format, from, text, annotated;
  };
  const Case cases[] = {
      {"aozora", "aozora", "「｜」と《》は記号。",
       "「※［＃縦線、1-1-35］」と※［＃始め二重山括弧、1-1-52］※［＃終わり二重山括弧、1-1-53］は｜記号《きごう》。"},
      {"aozora", "aozora", "縦｜線\n《注意》",
       "｜縦《たて》※［＃縦線、1-1-35］｜線《せん》\n※［＃始め二重山括弧、1-1-52］｜注意《ちゅうい》※［＃終わり二重山括弧、1-1-53］"},
      {"brackets", "brackets", "配列[0]と[注]", " 配列[はいれつ][0]と[ 注[ちゅう]]"},
      {"brackets", "brackets", "関数f(x)と a[i]", " 関数[かんすう]f(x)と a[i]"},
      {"parens", "parens", "関数f(x)と配列(0)", "関数(かんすう)f(x)と配列(はいれつ)(0)"},
      {"parens", "parens", "[注]（注）", "[注(ちゅう)]（注(ちゅう)）"},
      {"ruby", "ruby", "a<rt>b</rt>漢字", "a<rt>b</rt><ruby>漢字<rt>かんじ</rt></ruby>"},
      {"ruby", "ruby", "1<2 &amp; 漢字", "1<2 &amp; <ruby>漢字<rt>かんじ</rt></ruby>"},
      {"rp", "ruby", "a<rt>b</rt>漢字(0)", "a<rt>b</rt><ruby>漢字<rp>(</rp><rt>かんじ</rt><rp>)</rp></ruby>(0)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run({"--format", c.format}, c.text).out, c.annotated) << c.text;
    EXPECT_EQ(Run({"--from", c.from, "--format", c.format}, c.annotated).out, c.annotated) << c.format;
    EXPECT_EQ(Run({"--format", c.format}, c.annotated).out, c.annotated) << c.format;
  }
}

TEST_F(FuriganaNotation, AGivenReadingIsFoundWholeWhereverTheAnalyserCutsTheLine) {
  // The analyser cuts a line after 128 characters without kanji or a
  // blank: here inside the given reading for some of the lengths.
  struct Case {
    std::vector<std::string> args;
    std::string before, given, out;
  };
  const Case cases[] = {
      {{"--from", "aozora"}, "あ", "｜お日様《おひさま》です", "<ruby>お日様<rt>おひさま</rt></ruby>です"},
      {{"--from", "aozora", "--format", "aozora"}, "あ", "｜お日様《おひさま》です", "｜お日様《おひさま》です"},
      // HTML ruby kept in the settings file's markup.
      {{}, "a", "<ruby>お日様<rt>おひさま</rt></ruby>です", "<ruby>お日様<rt>おひさま</rt></ruby>です"},
  };
  for (const Case& c : cases) {
    for (const int count : {10, 120, 125, 126, 127, 200}) {
      std::string before;
      for (int i = 0; i < count; ++i) before += c.before;
      const Ran ran = Run(c.args, before + c.given + "\n");
      EXPECT_EQ(ran.status, 0) << ran.err;
      EXPECT_EQ(ran.out, before + c.out + "\n") << count << " x " << c.before << c.given;
    }
  }
  // A base of 200 kana after the blank that starts it.
  std::string kana;
  for (int i = 0; i < 200; ++i) kana += "か";
  EXPECT_EQ(Run({"--from", "brackets"}, " " + kana + "[よみ]").out, "<ruby>" + kana + "<rt>よみ</rt></ruby>");
}

TEST_F(FuriganaNotation, ALongLineIsCutIntoPiecesAndThroughAPipeOutsideItsGivenReadings) {
  // One line of 1 MB: cut into pieces for the threads and, through a pipe,
  // answered in parts. After the first, every cut the analyser makes falls
  // between ｜ and お.
  std::string unit;
  for (int i = 0; i < 121; ++i) unit += "あ";
  std::string text, expected;
  for (int i = 0; i < 2600; ++i) {
    text += unit + "｜お日様《おひさま》";
    expected += unit + "<ruby>お日様<rt>おひさま</rt></ruby>";
  }
  Spit(dir / "in.txt", text);
  const Ran whole = Run({"--from", "aozora", "in.txt"});
  EXPECT_TRUE(whole.out == expected) << "the whole file differs";
  EXPECT_TRUE(Run({"--from", "aozora", "--jobs", "1", "in.txt"}).out == expected) << "one thread differs";
  const Ran piped = Piped("in.txt", "--from aozora");
  EXPECT_EQ(piped.status, 0) << piped.err;
  EXPECT_TRUE(piped.out == expected) << "the pipe differs";
}

TEST_F(FuriganaNotation, AnUnknownNotationIsAUsageError) {
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const Case cases[] = {
      {{"--from", "rtf"}, "furigana: unknown notation 'rtf' (notations: aozora, ruby, parens, brackets)\n"},
      {{"--from=rp"}, "furigana: unknown notation 'rp' (notations: aozora, ruby, parens, brackets)\n"},
      {{"--from"}, "furigana: --from needs a name\nTry 'furigana --help'.\n"},
      {{"--from", "aozora", "--preview"}, "furigana: --preview and --from cannot go together\nTry 'furigana --help'.\n"},
  };
  for (const Case& c : cases) {
    const Ran ran = Run(c.args, "漢字");
    EXPECT_EQ(ran.status, 2);
    EXPECT_EQ(ran.out, "");
    EXPECT_EQ(ran.err.substr(0, ran.err.find("Usage:")), c.err);
  }
}

}  // namespace
