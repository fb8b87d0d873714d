// The furigana command as a user runs it.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <thread>
#include <vector>

#include "hostile_words.h"
#include "run_program.h"

namespace {

namespace fs = std::filesystem;

class FuriganaCli : public testing::Test {
 protected:
  fs::path dir = Scratch_dir();
  void TearDown() override { fs::remove_all(dir); }
  Ran Run(const std::vector<std::string>& args, std::string_view input = "") {
    return Run_program(Built("furigana"), args, input, dir);
  }
};

TEST_F(FuriganaCli, AnnotatesStandardInputAddingNothing) {
  const Ran ran = Run({}, "漢字は難しい");
  EXPECT_EQ(ran.status, 0) << ran.err;
  EXPECT_EQ(ran.out.rfind("<ruby>漢字<rt>かんじ</rt></ruby>", 0), 0u) << ran.out;
  EXPECT_NE(ran.out.back(), '\n');
  EXPECT_EQ(ran.err, "");
  const std::string binary("\xff\r\n\0\t\xe3", 6);
  EXPECT_EQ(Run({}, binary).out, binary);
  EXPECT_EQ(Run({}, "").out, "");
}

TEST_F(FuriganaCli, ReadsFilesAsOneText) {
  // A word cut across two files is analysed as one word.
  Spit(dir / "a.txt", "漢");
  Spit(dir / "b.txt", "字\n");
  const Ran ran = Run({"a.txt", "-", "b.txt"}, "");
  EXPECT_EQ(ran.status, 0) << ran.err;
  EXPECT_EQ(ran.out, Run({}, "漢字\n").out);
  const Ran dashdash = Run({"--", "a.txt"}, "");
  EXPECT_EQ(dashdash.status, 0);
  EXPECT_EQ(Run({"a.txt"}).out, dashdash.out);
}

TEST_F(FuriganaCli, WritesThePreviewDocument) {
  const Ran ran = Run({"--preview"}, "a\tb\r\n");
  EXPECT_EQ(ran.status, 0) << ran.err;
  EXPECT_EQ(ran.out.size(), 268u + 1 + 24 + 1 + 4);
  EXPECT_NE(ran.out.find("a&nbsp;&nbsp;&nbsp;&nbsp;b<br>\n</font>"), std::string::npos);
}

TEST_F(FuriganaCli, TakesMarkupFromTheSettingsFileAndDecodesShiftJis) {
  // 《 and 》 in Shift_JIS, as the host's settings file holds them.
  Spit(dir / "config.ini", "[kakko]\nKakko1=\x81\x73\nKakko2=\x81\x74\n[kugiri]\nKugiri1=|\n");
  EXPECT_EQ(Run({}, "漢字").out, "|漢字《かんじ》</ruby>");
  Spit(dir / "other.ini", "[kakko]\nKakko1=(\nKakko2=)\n");
  EXPECT_EQ(Run({"--config", "other.ini"}, "漢字").out, "<ruby>漢字(かんじ)</ruby>");
  EXPECT_EQ(Run({"--config=other.ini", "--preview"}, "漢字").out, Run({"--preview"}, "漢字").out);
  const Ran sjis = Run({"--encoding", "shift_jis", "--config", "other.ini"}, "\x8A\xBF\x8E\x9A\r\n");
  EXPECT_EQ(sjis.status, 0) << sjis.err;
  EXPECT_EQ(sjis.out, "<ruby>漢字(かんじ)</ruby>\r\n");
  EXPECT_EQ(Run({"--encoding=utf-8", "--config", "other.ini"}, "漢字").out, "<ruby>漢字(かんじ)</ruby>");
  // No config.ini in the working directory means the default markup.
  fs::remove(dir / "config.ini");
  const Ran missing = Run({}, "漢字");
  EXPECT_EQ(missing.status, 0);
  EXPECT_EQ(missing.out, "<ruby>漢字<rt>かんじ</rt></ruby>");
  EXPECT_EQ(missing.err, "");
}

TEST_F(FuriganaCli, ReadingModeFromTheSettingsFileOrTheOption) {
  const std::string standard = "<ruby>話<rt>はなし</rt></ruby>し<ruby>一<rt>いち</rt></ruby><ruby>人<rt>にん</rt></ruby>";
  const std::string improved = "<ruby>話<rt>はな</rt></ruby>し<ruby>一人<rt>ひとり</rt></ruby>";
  // The command's own default is the improved readings; --reading standard
  // gives the server's.
  EXPECT_EQ(Run({}, "話し一人").out, improved);
  EXPECT_EQ(Run({}, "お父さん").out, "お<ruby>父<rt>とう</rt></ruby>さん");
  EXPECT_EQ(Run({"--reading", "standard"}, "話し一人").out, standard);
  EXPECT_EQ(Run({"--reading", "standard"}, "お父さん").out, "お<ruby>父<rt>?</rt></ruby>さん");
  EXPECT_EQ(Run({"--reading", "improved"}, "話し一人").out, improved);
  EXPECT_EQ(Run({"--reading=improved", "--preview"}, "話し一人").out.find(improved) != std::string::npos, true);
  EXPECT_NE(Run({"--preview"}, "話し一人").out.find(improved), std::string::npos);
  EXPECT_NE(Run({"--reading=standard", "--preview"}, "話し一人").out.find(standard), std::string::npos);
  Spit(dir / "config.ini", "[reading]\r\nMode=improved\r\n");
  EXPECT_EQ(Run({}, "話し一人").out, improved);
  EXPECT_EQ(Run({"--reading", "standard"}, "話し一人").out, standard);
  // A settings file that says standard, as the server reads it, gives the
  // server's readings; the option still wins over it.
  Spit(dir / "config.ini", "[reading]\r\nMode=standard\r\n");
  EXPECT_EQ(Run({}, "話し一人").out, standard);
  EXPECT_EQ(Run({"--reading", "improved"}, "話し一人").out, improved);
  Spit(dir / "other.ini", "[kakko]\nKakko1=(\nKakko2=)\n[reading]\nMode=Standard\n");
  EXPECT_EQ(Run({"--config", "other.ini"}, "一人").out, "<ruby>一(いち)</ruby><ruby>人(にん)</ruby>");
  // A settings file without a mode (or with an empty one) leaves the default.
  Spit(dir / "config.ini", "[kakko]\nKakko1=<rt>\n[reading]\nMode=\n");
  EXPECT_EQ(Run({}, "話し一人").out, improved);
  // An unknown mode is named, with its file and line, and the standard
  // mode goes on.
  Spit(dir / "config.ini", "[kakko]\nKakko1=<rt>\n[reading]\nMode=clever\n");
  const Ran ran = Run({}, "話し一人");
  EXPECT_EQ(ran.status, 0);
  EXPECT_EQ(ran.out, standard);
  EXPECT_EQ(ran.err, "config.ini:4: unknown reading Mode \"clever\" (using standard)\n");
}

// Kanji in a form that neither the dictionary nor the kanji table holds:
// the improved mode reads them as the form held and writes them as the
// text has them; one with no form known is left bare. The standard mode
// is the server's, ? and all.
TEST_F(FuriganaCli, KanjiInOtherFormsAreReadInTheImprovedModeOnly) {
  struct Case {
    std::string text, improved, standard;
  };
  const Case cases[] = {
      // 𠮟, the 2010 list's form of 叱, in four bytes.
      {"𠮟る", "<ruby>𠮟<rt>しか</rt></ruby>る", "<ruby>𠮟<rt>?</rt></ruby>る"},
      {"森鷗外", "<ruby>森<rt>もり</rt></ruby><ruby>鷗外<rt>おうがい</rt></ruby>",
       "<ruby>森<rt>もり</rt></ruby><ruby>鷗外<rt>?</rt></ruby>"},
      {"髙橋さん", "<ruby>髙橋<rt>たかはし</rt></ruby>さん", "<ruby>髙橋<rt>?</rt></ruby>さん"},
      // U+FA1B, the compatibility ideograph of 福.
      {"幸\uFA1B", "<ruby>幸\uFA1B<rt>こうふく</rt></ruby>",
       "<ruby>幸<rt>こう</rt></ruby><ruby>\uFA1B<rt>?</rt></ruby>"},
      // No dictionary, no table and no form of it known.
      {"龘", "龘", "<ruby>龘<rt>?</rt></ruby>"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run({}, c.text).out, c.improved) << c.text;
    EXPECT_EQ(Run({"--reading", "standard"}, c.text).out, c.standard) << c.text;
  }
}

// The user's words, compiled into a cache folder of the test's own.
class FuriganaWords : public FuriganaCli {
 protected:
  Ran RunCached(std::vector<std::string> args, std::string_view input) {
    args.insert(args.begin(), {"XDG_CACHE_HOME=" + (dir / "cache").string(), Built("furigana")});
    return Run_program("/usr/bin/env", args, input, dir);
  }
  std::vector<fs::path> Cached() {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(dir / "cache" / "furigana")) {
      if (e.path().extension() == ".dic") files.push_back(e.path());
    }
    return files;
  }
};

TEST_F(FuriganaWords, ListedNamesTakeTheirReadingsInBothModes) {
  const std::string text = "大谷翔平と羽生結弦が来た。";
  const std::string plain = RunCached({}, text).out;
  // Without the words the dictionary splits the names.
  EXPECT_EQ(plain.find("<ruby>大谷翔平<rt>"), std::string::npos) << plain;
  Spit(dir / "names.txt", "# people\n大谷翔平\tおおたにしょうへい\n羽生結弦,ハニュウユヅル\n");
  for (const char* mode : {"standard", "improved"}) {
    const Ran ran = RunCached({"--words", "names.txt", "--reading", mode}, text);
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(ran.out,
              "<ruby>大谷翔平<rt>おおたにしょうへい</rt></ruby>と<ruby>羽生結弦<rt>はにゅうゆづる</rt></ruby>が"
              "<ruby>来<rt>き</rt></ruby>た。")
        << mode;
    EXPECT_EQ(ran.err, "") << mode;
  }
  // From the settings file, relative to its folder, and in the preview.
  fs::create_directories(dir / "conf");
  fs::rename(dir / "names.txt", dir / "conf" / "names.txt");
  Spit(dir / "conf" / "config.ini", "[reading]\r\nWords=names.txt\r\n");
  const Ran html = RunCached({"--config", "conf/config.ini", "--preview"}, text);
  EXPECT_NE(html.out.find("<ruby>羽生結弦<rt>はにゅうゆづる</rt></ruby>"), std::string::npos) << html.out;
}

// A listed word shows its listed reading in both modes: shared out by its
// kana, or whole where they do not fit it; the words around it keep their
// mode's readings.
TEST_F(FuriganaWords, ListedReadingsAreSharedOutByTheirKanaInBothModes) {
  Spit(dir / "names.txt",
       "鬼滅の刃,きめつのやいば\n千と千尋の神隠し,せんとちひろのかみかくし\n大谷翔平,おおたにしょうへい\n"
       "ＡＢＣ社,えーびーしーしゃ\n");
  const std::string text = "鬼滅の刃、千と千尋の神隠し、大谷翔平、ＡＢＣ社を話し。";
  const std::string words =
      "<ruby>鬼<rt>き</rt></ruby><ruby>滅<rt>めつ</rt></ruby>の<ruby>刃<rt>やいば</rt></ruby>、"
      "<ruby>千<rt>せん</rt></ruby>と<ruby>千尋<rt>ちひろ</rt></ruby>の<ruby>神<rt>かみ</rt></ruby>"
      "<ruby>隠<rt>かく</rt></ruby>し、<ruby>大谷翔平<rt>おおたにしょうへい</rt></ruby>、"
      "<ruby>ＡＢＣ社<rt>えーびーしーしゃ</rt></ruby>を";
  const std::pair<const char*, std::string> modes[] = {
      {"standard", words + "<ruby>話<rt>はなし</rt></ruby>し。"},
      {"improved", words + "<ruby>話<rt>はな</rt></ruby>し。"},
  };
  for (const auto& [mode, want] : modes) {
    const Ran ran = RunCached({"--words", "names.txt", "--reading", mode}, text);
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(ran.out, want) << mode;
    // The preview is built as the server builds it, from the segmentation.
    const Ran preview = RunCached({"--words", "names.txt", "--reading", mode, "--preview"}, text);
    EXPECT_NE(preview.out.find(want), std::string::npos) << mode << ": " << preview.out;
  }
}

TEST_F(FuriganaWords, BadLinesAreToldAndTheRestWork) {
  Spit(dir / "names.txt", "大谷翔平\n羽生結弦,はにゅうゆづる\n山田,yamada\n");
  const Ran ran = RunCached({"--words", "names.txt"}, "羽生結弦");
  EXPECT_EQ(ran.status, 0);
  EXPECT_EQ(ran.out, "<ruby>羽生結弦<rt>はにゅうゆづる</rt></ruby>");
  EXPECT_EQ(ran.err,
            "names.txt:1: no tab or comma between the surface and the reading\n"
            "names.txt:3: the reading holds something other than kana and ー\n");
}

// Words files as users' own files may be: the problem is told, every
// valid word is used, and the command ends as always.
TEST_F(FuriganaWords, HugeLongAndAdversarialWordsLeaveEveryValidWord) {
  hostile_words::Write(dir);
  const Ran ran = RunCached({"--words", "many.txt", "--words", "long.txt"}, hostile_words::kText);
  EXPECT_EQ(ran.status, 0);
  EXPECT_EQ(ran.out, hostile_words::kTextAnnotated);
  EXPECT_EQ(ran.err, hostile_words::kReport);
  for (const char* mode : {"standard", "improved"}) {
    const Ran adversarial = RunCached({"--words", "adversarial.txt", "--reading", mode}, hostile_words::kAdversarial);
    EXPECT_EQ(adversarial.status, 0) << mode;
    EXPECT_EQ(adversarial.out, hostile_words::kAdversarialAnnotated) << mode;
    EXPECT_EQ(adversarial.err, "") << mode;
  }
}

// The words are compiled by a program of their own, found beside the
// command: a copy of the command without it says where it looked and
// annotates without the words; with it there, the words are used.
TEST_F(FuriganaWords, WithoutItsDictionaryCompilerTheWordsAreLeftOutSayingWhereItLooked) {
  fs::create_directory(dir / "bin");
  const std::string bin = fs::canonical(dir / "bin").string();
  fs::copy_file(Built("furigana"), bin + "/furigana");
  Spit(dir / "names.txt", "鬼滅の刃,きめつのやいば\n");
  const auto run = [&] {
    return Run_program("/usr/bin/env",
                       {"XDG_CACHE_HOME=" + (dir / "cache").string(), bin + "/furigana", "--format", "parens",
                        "--words", "names.txt"},
                       "鬼滅の刃", dir);
  };
  const Ran alone = run();
  EXPECT_EQ(alone.status, 0) << alone.err;
  EXPECT_EQ(alone.out, "鬼(おに)滅(めつ)の刃(は)");
  const std::string looked = "furigana: the words are not used: the dictionary compiler failed on the words: "
                             "cannot find furigana-dict-index in " + bin + ", " + bin + "/furigana or " + bin + "/";
  EXPECT_EQ(alone.err.substr(0, looked.size()), looked);
  EXPECT_EQ(alone.err.find('\n'), alone.err.size() - 1) << alone.err;

  fs::copy_file(Built("furigana-dict-index"), bin + "/furigana-dict-index");
  const Ran beside = run();
  EXPECT_EQ(beside.status, 0) << beside.err;
  EXPECT_EQ(beside.out, "鬼(き)滅(めつ)の刃(やいば)");
  EXPECT_EQ(beside.err, "");
}

TEST_F(FuriganaWords, AMissingFileIsAnErrorOnlyWhenNamedOnTheCommandLine) {
  const Ran named = RunCached({"--words", "none.txt"}, "漢字");
  EXPECT_EQ(named.status, 2);
  EXPECT_NE(named.err.find("none.txt: cannot read the words file"), std::string::npos) << named.err;
  EXPECT_EQ(named.out, "");
  Spit(dir / "config.ini", "[reading]\nWords=none.txt\n");
  const Ran configured = RunCached({}, "漢字");
  EXPECT_EQ(configured.status, 0);
  EXPECT_EQ(configured.out, "<ruby>漢字<rt>かんじ</rt></ruby>");
  EXPECT_NE(configured.err.find("none.txt: cannot read the words file"), std::string::npos) << configured.err;
}

TEST_F(FuriganaWords, TheCacheIsReusedRebuiltAndRepaired) {
  Spit(dir / "names.txt", "羽生結弦,はにゅうゆづる\n");
  const std::string want = "<ruby>羽生結弦<rt>はにゅうゆづる</rt></ruby>";
  EXPECT_EQ(RunCached({"--words", "names.txt"}, "羽生結弦").out, want);
  ASSERT_EQ(Cached().size(), 1u);
  const fs::path dic = Cached()[0];
  const auto written = fs::last_write_time(dic);
  EXPECT_EQ(RunCached({"--words", "names.txt"}, "羽生結弦").out, want);
  EXPECT_EQ(fs::last_write_time(dic), written);  // reused, not compiled again
  // Damaged: compiled anew, the reading still right.
  std::string bytes = Slurp(dic);
  bytes[bytes.size() - 10] ^= 0x55;
  Spit(dic, bytes);
  EXPECT_EQ(RunCached({"--words", "names.txt"}, "羽生結弦").out, want);
  EXPECT_NE(Slurp(dic), bytes);
  // Changed words: another dictionary.
  Spit(dir / "names.txt", "羽生結弦,はぶゆづる\n");
  EXPECT_EQ(RunCached({"--words", "names.txt"}, "羽生結弦").out, "<ruby>羽生結弦<rt>はぶゆづる</rt></ruby>");
  EXPECT_EQ(Cached().size(), 2u);
}

TEST_F(FuriganaCli, FormatsChooseTheMarkupAndRoundTrip) {
  const std::string text = "漢字を食べる。";
  const std::pair<std::string, std::string> formats[] = {
      {"ruby", "<ruby>漢字<rt>かんじ</rt></ruby>を<ruby>食<rt>た</rt></ruby>べる。"},
      {"rp", "<ruby>漢字<rp>(</rp><rt>かんじ</rt><rp>)</rp></ruby>を<ruby>食<rp>(</rp><rt>た</rt><rp>)</rp></ruby>べる。"},
      {"aozora", "｜漢字《かんじ》を｜食《た》べる。"},
      {"brackets", " 漢字[かんじ]を 食[た]べる。"},
      {"parens", "漢字(かんじ)を食(た)べる。"},
  };
  // A settings file with other markup: the format wins, without a word.
  Spit(dir / "other.ini", "[kakko]\nKakko1=(\n");
  for (const auto& [format, want] : formats) {
    const Ran ran = Run({"--format", format, "--config", "other.ini"}, text);
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(ran.out, want) << format;
    EXPECT_EQ(ran.err, "") << format;
    // Run again over its own output: nothing changes.
    EXPECT_EQ(Run({"--format=" + format}, ran.out).out, ran.out) << format;
  }
}

TEST_F(FuriganaCli, ReadingsAlreadyThereArePassedThrough) {
  // A reading in the text is kept as written, even one the dictionary
  // would not give; the words around it get theirs.
  struct Case {
    std::string format, text, out;
  };
  const Case cases[] = {
      {"ruby", "<ruby>漢字<rt>かんじ</rt></ruby>と漢字", "<ruby>漢字<rt>かんじ</rt></ruby>と<ruby>漢字<rt>かんじ</rt></ruby>"},
      {"ruby", "<ruby>漢字<rt>おとこ</rt></ruby>と漢字", "<ruby>漢字<rt>おとこ</rt></ruby>と<ruby>漢字<rt>かんじ</rt></ruby>"},
      {"rp", "<ruby>漢字<rp>(</rp><rt>かんじ</rt><rp>)</rp></ruby>と漢字",
       "<ruby>漢字<rp>(</rp><rt>かんじ</rt><rp>)</rp></ruby>と<ruby>漢字<rp>(</rp><rt>かんじ</rt><rp>)</rp></ruby>"},
      {"aozora", "漢字《かんじ》と｜漢字《おとこ》と漢字", "漢字《かんじ》と｜漢字《おとこ》と｜漢字《かんじ》"},
      {"brackets", "私は 漢字[かんじ]と漢字", " 私[わたし]は 漢字[かんじ]と 漢字[かんじ]"},
      {"brackets", "私は 漢字[おとこ]と漢字", " 私[わたし]は 漢字[おとこ]と 漢字[かんじ]"},
      {"parens", "漢字(おとこ)と漢字", "漢字(おとこ)と漢字(かんじ)"},
  };
  for (const Case& c : cases) {
    const Ran ran = Run({"--format", c.format}, c.text);
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(ran.out, c.out) << c.format << ": " << c.text;
  }
  // Without --format, in the settings file's markup, too.
  EXPECT_EQ(Run({}, "<ruby>漢字<rt>かんじ</rt></ruby>").out, "<ruby>漢字<rt>かんじ</rt></ruby>");
}

TEST_F(FuriganaCli, HtmlIsAPageForABrowserAndPreviewTheServersDocument) {
  const Ran page = Run({"--html"}, "漢字<b>&\n");
  EXPECT_EQ(page.status, 0) << page.err;
  EXPECT_EQ(page.out.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_NE(page.out.find("<meta charset=\"UTF-8\">"), std::string::npos);
  EXPECT_EQ(page.out.find("font-size: 0;"), std::string::npos);
  EXPECT_NE(page.out.find("<ruby>漢字<rt>かんじ</rt></ruby>&lt;b&gt;&amp;<br>"), std::string::npos) << page.out;
  const Ran preview = Run({"--preview"}, "漢字<b>&\n");
  EXPECT_NE(preview.out.find("font-size: 0;"), std::string::npos);
  EXPECT_NE(preview.out.find("<ruby>漢字<rt>かんじ</rt></ruby><b>&<br>"), std::string::npos) << preview.out;
}

TEST_F(FuriganaCli, HelpfulWarningsAndSpellings) {
  // Shift_JIS input read as UTF-8: a hint, the output unchanged.
  const Ran sjis = Run({}, "\x8A\xBF\x8E\x9A");
  EXPECT_EQ(sjis.out, "\x8A\xBF\x8E\x9A");
  EXPECT_EQ(sjis.err, "furigana: the input is not UTF-8 but reads as Shift_JIS; try --encoding shift_jis\n");
  EXPECT_EQ(Run({}, "\xff\xfe").err, "");  // not Shift_JIS either: no hint
  for (const char* name : {"utf-8", "UTF8", "Shift_JIS", "shift-jis", "SJIS", "cp932", "Windows-31J", "MS932"}) {
    const Ran ran = Run({"--encoding", name}, "abc");
    EXPECT_EQ(ran.status, 0) << name;
    EXPECT_EQ(ran.out, "abc") << name;
  }
  const Ran bad = Run({"--encoding", "euc"}, "abc");
  EXPECT_EQ(bad.err.find("Usage"), std::string::npos);
  EXPECT_EQ(std::count(bad.err.begin(), bad.err.end(), '\n'), 1);
  // A settings file saved as UTF-8 is read so, and told; an ASCII one is not.
  Spit(dir / "config.ini", "[kakko]\nKakko1=《\n");
  EXPECT_EQ(Run({}, "漢字").err, "furigana: 'config.ini' is read as UTF-8 (the server reads it as Shift_JIS)\n");
  Spit(dir / "config.ini", "[kakko]\nKakko1=(\n");
  EXPECT_EQ(Run({}, "漢字").err, "");
  // Help and version that cannot be written.
  EXPECT_EQ(Run_program("/bin/sh", {"-c", Quote(Built("furigana")) + " --help > /dev/full"}, "", dir).status, 1);
  EXPECT_EQ(Run_program("/bin/sh", {"-c", Quote(Built("furigana")) + " --version > /dev/full"}, "", dir).status, 1);
}

// Through a pipe, as `cat FILE | furigana ARGS` runs it.
Ran Piped(const fs::path& dir, const std::string& file, const std::string& args) {
  return Run_program("/bin/sh", {"-c", "cat " + Quote(file) + " | " + Quote(Built("furigana")) + " " + args}, "", dir);
}

TEST_F(FuriganaCli, APipeIsAnsweredAsItComesWithTheSameBytes) {
  // Long lines without LF (past the analyser's window of 64 KiB and the
  // blocks the stream reads from a pipe, 64 KiB), short lines, CR LF, a
  // run of letters that cuts a line: a few hundred KB, which take seconds
  // under the sanitizers too.
  std::string text;
  for (int i = 0; i < 1200; ++i) text += "今日は良い天気なので、公園まで歩いて行きました。";
  text += "\r\n" + std::string(200, 'a') + "\r\n";
  for (int i = 0; i < 8000; ++i) text += i % 5 ? "漢字を食べる。\n" : "一人で3本\r\n";
  for (int i = 0; i < 8000; ++i) text += "話し合い";
  Spit(dir / "in.txt", text);
  const Ran whole = Run({"in.txt"});
  for (const std::string args : {"", "--jobs 1", "--jobs 3"}) {
    const Ran piped = Piped(dir, "in.txt", args);
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_TRUE(piped.out == whole.out) << args;
  }
  EXPECT_TRUE(Piped(dir, "in.txt", "--reading improved").out == Run({"in.txt", "--reading", "improved"}).out);
  EXPECT_TRUE(Piped(dir, "in.txt", "--reading standard").out == Run({"in.txt", "--reading", "standard"}).out);
  // Shift_JIS through a pipe, cut only between characters.
  std::string sjis;
  for (int i = 0; i < 30000; ++i) sjis += i % 9 ? "\x8a\xbf\x8e\x9a" : "\x8a\xbf\r\n";
  Spit(dir / "in.sjis", sjis);
  EXPECT_TRUE(Piped(dir, "in.sjis", "--encoding sjis").out == Run({"--encoding", "sjis", "in.sjis"}).out);
}

TEST_F(FuriganaCli, APipeGetsItsFirstLinesBeforeItEnds) {
  // The first line goes in, its annotation must come out while the pipe
  // is still open. The test takes 0.25 s under AddressSanitizer; each wait
  // has ten times that, 2.5 s.
  constexpr int kPolls = 50;  // of 50 ms
  const fs::path fifo = dir / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string command = Quote(Built("furigana")) + " < " + Quote(fifo.string()) + " > " +
                              Quote((dir / "out.txt").string()) + " &";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::FILE* in = std::fopen(fifo.c_str(), "w");
  ASSERT_NE(in, nullptr);
  std::fputs("漢字\n", in);
  std::fflush(in);
  std::string out;
  for (int i = 0; i < kPolls && out.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    out = Slurp(dir / "out.txt");
  }
  EXPECT_EQ(out, "<ruby>漢字<rt>かんじ</rt></ruby>\n");
  std::fputs("食べる", in);
  std::fclose(in);
  for (int i = 0; i < kPolls && out.size() < 60; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    out = Slurp(dir / "out.txt");
  }
  EXPECT_EQ(out, "<ruby>漢字<rt>かんじ</rt></ruby>\n<ruby>食<rt>た</rt></ruby>べる");
}

// The program with a pipe on each of its standard input and output, both
// ends on this side non-blocking; standard error goes to dir/.stderr. Its
// environment is this one's with `env` ("NAME=value") over it.
struct Piped_child {
  pid_t pid = -1;
  int in = -1;
  int out = -1;
};

Piped_child Start_piped(const std::string& program, std::vector<std::string> args, const fs::path& dir,
                        std::vector<std::string> env = {}) {
  args.insert(args.begin(), program);
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& variable : env) envp.push_back(variable.data());
  for (char** variable = environ; *variable != nullptr; ++variable) {
    const std::string_view name(*variable, std::strcspn(*variable, "="));
    const bool replaced = std::any_of(env.begin(), env.end(), [&](const std::string& mine) {
      return mine.size() > name.size() && mine.compare(0, name.size(), name) == 0 && mine[name.size()] == '=';
    });
    if (!replaced) envp.push_back(*variable);
  }
  envp.push_back(nullptr);
  const std::string err = (dir / ".stderr").string();
  int in[2], out[2];
  if (pipe(in) != 0 || pipe(out) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    const int err_fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (err_fd < 0 || dup2(err_fd, 2) < 0 || chdir(dir.c_str()) != 0) _exit(127);
    for (const int fd : {in[0], in[1], out[0], out[1], err_fd}) close(fd);
    execve(program.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  fcntl(in[1], F_SETFL, O_NONBLOCK);
  fcntl(out[0], F_SETFL, O_NONBLOCK);
  return {pid, in[1], out[0]};
}

// What became of a long line fed to the command through a pipe.
struct Streamed {
  std::size_t fed = 0;                        // bytes written into the pipe
  std::size_t got = 0;                        // bytes read out of the other
  std::size_t mismatch = std::string::npos;   // the first byte of the output that is not the expected one
  bool out_while_open = false;                // output came before the input ended
  bool timed_out = false;                     // the watchdog killed the command
  bool exited_0 = false;
  long peak_kib = 0;                          // the command's peak resident memory
  std::string err;
};

// Feeds the command (with `args`, and `env` over this environment)
// `total` bytes of `unit` over and over through a pipe: `first` bytes,
// then, once output has come while the pipe is still open, the rest; the
// output must be `annotated` over and over. The watchdog kills the
// command when it is still running at `deadline`.
Streamed Stream_line(const fs::path& dir, const std::vector<std::string>& args, const std::vector<std::string>& env,
                     const std::string& unit, const std::string& annotated, std::size_t total, std::size_t first,
                     std::chrono::steady_clock::time_point deadline) {
  std::string feed;
  while (feed.size() < 65536) feed += unit;
  feed += unit;  // so that a write may start anywhere in a unit
  Streamed streamed;
  const auto old_sigpipe = signal(SIGPIPE, SIG_IGN);  // a program that ends early fails the test, not this process
  const Piped_child child = Start_piped(Built("furigana"), args, dir, env);
  if (child.pid <= 0) return streamed;
  int in = child.in, out = child.out;
  std::vector<char> buffer(1 << 16);
  while (out >= 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      streamed.timed_out = true;
      break;
    }
    const bool feeding = in >= 0 && (streamed.fed < first || streamed.out_while_open);
    pollfd fds[2] = {{out, POLLIN, 0}, {feeding ? in : -1, POLLOUT, 0}};
    if (poll(fds, 2, 100) <= 0) continue;
    if (fds[1].revents & (POLLOUT | POLLERR)) {
      const std::size_t limit_now = streamed.fed < first ? first : total;
      const std::size_t n = std::min(limit_now - streamed.fed, feed.size() - unit.size());
      const ssize_t wrote = write(in, feed.data() + streamed.fed % unit.size(), n);
      if (wrote < 0 && errno != EAGAIN) break;  // the program is gone
      if (wrote > 0) streamed.fed += static_cast<std::size_t>(wrote);
      if (streamed.fed == total) {
        close(in);
        in = -1;
      }
    }
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
      const ssize_t n = read(out, buffer.data(), buffer.size());
      if (n == 0) {
        close(out);
        out = -1;
      } else if (n > 0) {
        if (in >= 0) streamed.out_while_open = true;
        for (ssize_t i = 0; i < n && streamed.mismatch == std::string::npos; ++i) {
          if (buffer[i] != annotated[(streamed.got + i) % annotated.size()]) streamed.mismatch = streamed.got + i;
        }
        streamed.got += static_cast<std::size_t>(n);
      }
    }
  }
  if (in >= 0) close(in);
  if (out >= 0) {
    kill(child.pid, SIGKILL);
    close(out);
  }
  int status = 0;
  rusage usage{};
  wait4(child.pid, &status, 0, &usage);
  signal(SIGPIPE, old_sigpipe);
  streamed.exited_0 = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  streamed.peak_kib = usage.ru_maxrss;
  streamed.err = Slurp(dir / ".stderr");
  return streamed;
}

TEST_F(FuriganaCli, ALongShiftJisLineThroughAPipeIsAnsweredAsItComesInBoundedMemory) {
  // One line of full-width Shift_JIS without a line break or a byte below
  // 0x40: twenty sentences of kana and one with kanji, over and over, cut
  // by the analyser after each 。, so that the output is their annotation
  // over and over. The first 256 KiB go in, and their annotation must come
  // out while the pipe is still open; then the rest, read as it comes.
  const std::string kana =
      "\x82\xab\x82\xe5\x82\xa4\x82\xcd\x82\xa2\x82\xa2\x82\xc4\x82\xf1\x82\xab\x82\xc8\x82\xcc\x82\xc5\x81\x41\x82\xb1"
      "\x82\xa4\x82\xa6\x82\xf1\x82\xdc\x82\xc5\x82\xa0\x82\xe9\x82\xa2\x82\xc4\x82\xa2\x82\xab\x82\xdc\x82\xb5\x82\xbd"
      "\x81\x42";
  const std::string kanji = "\x8a\xbf\x8e\x9a\x82\xf0\x82\xa9\x82\xab\x82\xdc\x82\xb5\x82\xbd\x81\x42";
  const std::string kana_read = "きょうはいいてんきなので、こうえんまであるいていきました。";
  const std::string kanji_read = "<ruby>漢字<rt>かんじ</rt></ruby>をかきました。";
  std::string unit, annotated;
  for (int i = 0; i < 20; ++i) {
    unit += kana;
    annotated += kana_read;
  }
  unit += kanji;
  annotated += kanji_read;
  // Two lengths of line, the second four times the first: the memory the
  // command takes does not grow with it (reading the whole line before
  // annotating it took about ten bytes for each byte of it). Under
  // AddressSanitizer the command keeps what it frees in a quarantine of
  // 256 MiB, which would grow with the line: 8 MiB leave it flat too. The
  // whole takes 1.5 s, 5 s under AddressSanitizer; the watchdog gives it
  // ten times as long.
  std::vector<std::string> env;
#if defined(__SANITIZE_ADDRESS__)
  const char* asan_options = std::getenv("ASAN_OPTIONS");
  env.push_back(std::string("ASAN_OPTIONS=") + (asan_options ? asan_options : "") + ":quarantine_size_mb=8");
#endif
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(50);
  const std::size_t small = 1'000'000 / unit.size() * unit.size(), large = 4 * small;
  constexpr std::size_t kFirst = 256 << 10;
  [[maybe_unused]] long peak_kib[2] = {0, 0};
  for (const std::size_t total : {small, large}) {
    SCOPED_TRACE(std::to_string(total) + " bytes");
    const auto start = std::chrono::steady_clock::now();
    const Streamed streamed =
        Stream_line(dir, {"--encoding", "shift_jis"}, env, unit, annotated, total, kFirst, deadline);
    EXPECT_FALSE(streamed.timed_out) << "fed " << streamed.fed << " bytes, got " << streamed.got;
    EXPECT_TRUE(streamed.out_while_open) << "no output before the input ended";
    ASSERT_TRUE(streamed.exited_0) << streamed.err;
    EXPECT_EQ(streamed.err, "");
    EXPECT_EQ(streamed.fed, total);
    EXPECT_EQ(streamed.got, total / unit.size() * annotated.size());
    EXPECT_EQ(streamed.mismatch, std::string::npos);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf("%zu bytes through the pipe: %.1f s, peak resident memory %ld KiB\n", total, took.count(),
                streamed.peak_kib);
    peak_kib[total == large] = streamed.peak_kib;
  }
#if !defined(__SANITIZE_THREAD__)
  // But for what the allocator keeps here and there: 2 MiB, where a byte
  // kept for each byte of the line would be 3 MB more.
  EXPECT_LE(peak_kib[1], peak_kib[0] + 2048);
#endif
}

TEST_F(FuriganaCli, KnownKanjiFromTheSettingsOrTheOption) {
  const std::string text = "日本の学校で漢字を習う。";
  const std::string grade1 = "日本の学校で<ruby>漢字<rt>かんじ</rt></ruby>を<ruby>習<rt>なら</rt></ruby>う。";
  EXPECT_EQ(Run({"--known", "grade:1"}, text).out, grade1);
  // A list learned from a short text, next to the settings file.
  fs::create_directories(dir / "conf");
  Spit(dir / "conf" / "learned.txt", "漢字を習った。");
  Spit(dir / "conf" / "config.ini", "[reading]\nKnown = grade:1, file:learned.txt\n");
  const Ran both = Run({"--config", "conf/config.ini"}, text);
  EXPECT_EQ(both.out, text);
  EXPECT_EQ(both.err, "");
  // The option wins; bad parts are told (file and line) and left out.
  EXPECT_EQ(Run({"--config", "conf/config.ini", "--known", "grade:1"}, text).out, grade1);
  Spit(dir / "conf" / "config.ini", "[reading]\nKnown = grade:1, kanji:all, grade:7, file:none.txt\n");
  const Ran bad = Run({"--config", "conf/config.ini"}, text);
  EXPECT_EQ(bad.status, 0);
  EXPECT_EQ(bad.out, grade1);
  EXPECT_NE(bad.err.find("conf/config.ini:2: unknown part 'kanji:all'"), std::string::npos) << bad.err;
  EXPECT_NE(bad.err.find("conf/config.ini:2: no school grade 7"), std::string::npos) << bad.err;
  EXPECT_NE(bad.err.find("conf/config.ini:2: cannot read the known-kanji file 'conf/none.txt'"), std::string::npos)
      << bad.err;
}

TEST_F(FuriganaCli, ReportsBadUseOnStandardError) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err_has;
  };
  const Case cases[] = {
      {{"--frobnicate"}, 2, "unknown option '--frobnicate'"},
      {{"-x"}, 2, "unknown option '-x'"},
      {{"missing.txt"}, 2, "cannot open 'missing.txt'"},
      {{"."}, 2, "cannot read '.'"},
      {{"--config"}, 2, "--config needs a path"},
      {{"--encoding", "latin1"}, 2, "unknown encoding 'latin1' (encodings: utf-8, utf8, shift_jis"},
      {{"--format", "html"}, 2, "unknown format 'html' (formats: ruby, rp, aozora, brackets, parens)"},
      {{"--config", "none.ini"}, 2, "cannot read the settings file 'none.ini': no such file"},
      {{"--config", "."}, 2, "cannot read the settings file '.': is a directory"},
      {{"--reading", "best"}, 2, "unknown reading mode: best"},
      {{"--reading"}, 2, "--reading needs a mode"},
      {{"--words"}, 2, "--words needs a file"},
      {{"--jobs", "0"}, 2, "--jobs needs a number of threads, 1 or more: 0"},
      {{"--jobs=x"}, 2, "--jobs needs a number of threads, 1 or more: x"},
  };
  for (const Case& c : cases) {
    const Ran ran = Run(c.args, "漢字");
    EXPECT_EQ(ran.status, c.status) << c.args[0] << " " << ran.err;
    EXPECT_NE(ran.err.find(c.err_has), std::string::npos) << ran.err;
    EXPECT_EQ(ran.out, "") << c.args[0];
  }
  const Ran help = Run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Usage: furigana"), std::string::npos);
  EXPECT_NE(help.out.find("--reading MODE     improved (default) or standard (the server's default)"),
            std::string::npos);
  const Ran version = Run({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("furigana ", 0), 0u);
}

// --jobs takes 1 to 16 as they are, a larger number as 16 with a note,
// and ends the command on anything else: a number too large to read is
// no 16 either.
TEST_F(FuriganaCli, JobsFromSeventeenUpAreSixteenWithANoteAndTheRestIsRefused) {
  struct Case {
    std::string value;
    int status;
    std::string err;
  };
  const std::string refused = "Try 'furigana --help'.\n";
  const Case cases[] = {
      {"1", 0, ""},
      {"16", 0, ""},
      {"17", 0, "furigana: --jobs 17 is more than 16, the most threads used: using 16\n"},
      // Beyond 32 bits, where a narrowing would make it 1.
      {"4294967297", 0, "furigana: --jobs 4294967297 is more than 16, the most threads used: using 16\n"},
      {"18446744073709551615", 0,
       "furigana: --jobs 18446744073709551615 is more than 16, the most threads used: using 16\n"},
      {"18446744073709551616", 2,
       "furigana: --jobs 18446744073709551616 is too large a number (at most 16 threads are used)\n" + refused},
      {"99999999999999999999999", 2,
       "furigana: --jobs 99999999999999999999999 is too large a number (at most 16 threads are used)\n" + refused},
      {"0", 2, "furigana: --jobs needs a number of threads, 1 or more: 0\n" + refused},
      {"-1", 2, "furigana: --jobs needs a number of threads, 1 or more: -1\n" + refused},
      {"1x", 2, "furigana: --jobs needs a number of threads, 1 or more: 1x\n" + refused},
      {"+2", 2, "furigana: --jobs needs a number of threads, 1 or more: +2\n" + refused},
      {"", 2, "furigana: --jobs needs a number of threads, 1 or more: \n" + refused},
  };
  for (const Case& c : cases) {
    const Ran ran = Run({"--jobs=" + c.value}, "漢字");
    EXPECT_EQ(ran.status, c.status) << c.value;
    EXPECT_EQ(ran.err, c.err) << c.value;
    EXPECT_EQ(ran.out, c.status == 0 ? "<ruby>漢字<rt>かんじ</rt></ruby>" : "") << c.value;
  }
}

TEST_F(FuriganaCli, HelpIsTheTableOfOptionsInItsUsualWords) {
  const Ran help = Run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  EXPECT_EQ(help.out,
            "Usage: furigana [OPTION]... [FILE]...\n"
            "Adds hiragana readings (furigana) to the Japanese words of a text.\n"
            "Reads the FILEs one after the other as one text (standard input when\n"
            "there are none, or for a FILE named -) and writes the annotated text\n"
            "in UTF-8, marked up as config.ini in the working directory says\n"
            "(HTML ruby when there is none).\n"
            "\n"
            "  --format NAME      markup: ruby (default), rp, aozora, brackets or parens;\n"
            "                     readings already in the text in that markup are kept\n"
            "  --from NAME        take the readings written in the text in aozora, ruby,\n"
            "                     parens or brackets notation as given, and write them\n"
            "                     in the output's markup\n"
            "  --html             write an HTML page that a browser shows\n"
            "  --preview          write the server's preview document\n"
            "  --input KIND       what the input is: text, html, xhtml or epub (default:\n"
            "                     from the file's name, .html, .htm, .xhtml, .epub; an\n"
            "                     EPUB also by its bytes); a document comes back out as\n"
            "                     the same kind, with ruby in the text a reader sees\n"
            "  --output PATH      write to PATH instead of standard output (-o PATH);\n"
            "                     never over an input file\n"
            "  --strip            take out of a document the readings an earlier run put\n"
            "                     in, and nothing else\n"
            "  --rp               put <rp> parentheses around the readings of a document\n"
            "  --config PATH      take the markup from PATH instead of config.ini\n"
            "  --encoding NAME    the input's encoding: utf-8 (default), shift_jis or euc-jp\n"
            "  --output-encoding NAME\n"
            "                     the output's encoding: utf-8 (default) or shift_jis\n"
            "  --reading MODE     improved (default) or standard (the server's default)\n"
            "                     readings; overrides the settings' [reading] Mode,\n"
            "                     where Mode=standard gives the standard ones too\n"
            "  --words FILE       readings of your own words, one \"surface<TAB>reading\"\n"
            "                     a line (repeatable); overrides [reading] Words\n"
            "  --known LIST       leave out readings of kanji you know: grade:N (1-6),\n"
            "                     joyo, file:PATH, joined by commas; overrides\n"
            "                     [reading] Known\n"
            "  --dictionary NAME  ipadic (default), unidic (better for literature; Debian's\n"
            "                     unidic-mecab), both, or a MeCab dictionary folder;\n"
            "                     improved readings only; overrides [reading] Dictionary\n"
            "  --jobs N           threads for a long text (default: one per core;\n"
            "                     1: the text is done on one thread)\n"
            "  --quiet            no progress line for a long input on a terminal\n"
            "  --help             show this help and exit\n"
            "  --version          show the version and exit\n"
            "\n"
            "Example: echo '漢字を食べる' | furigana --format aozora\n");
  // -h is --help; --help answers at once, whatever follows it.
  EXPECT_EQ(Run({"-h"}).out, help.out);
  EXPECT_EQ(Run({"--help", "--frobnicate"}).out, help.out);
}

// A refused command line: its line, then the pointer to --help, and
// nothing of the text.
TEST_F(FuriganaCli, AMistypedOptionGetsTheNearestNameAndAPointerToHelp) {
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const Case cases[] = {
      {{"--fromat", "ruby"}, "furigana: unknown option '--fromat'; did you mean '--format'?\n"},
      {{"--fromat=ruby"}, "furigana: unknown option '--fromat=ruby'; did you mean '--format'?\n"},
      {{"--verison"}, "furigana: unknown option '--verison'; did you mean '--version'?\n"},
      {{"--word", "names.txt"}, "furigana: unknown option '--word'; did you mean '--words'?\n"},
      {{"--previwe"}, "furigana: unknown option '--previwe'; did you mean '--preview'?\n"},
      {{"-html"}, "furigana: unknown option '-html'; did you mean '--html'?\n"},
      {{"--dict", "unidic"}, "furigana: unknown option '--dict'; did you mean '--dictionary'?\n"},
      {{"a.txt", "--encodign", "sjis"}, "furigana: unknown option '--encodign'; did you mean '--encoding'?\n"},
      // Nothing near: no guess.
      {{"--frobnicate"}, "furigana: unknown option '--frobnicate'\n"},
      {{"--x"}, "furigana: unknown option '--x'\n"},
      {{"-x"}, "furigana: unknown option '-x'\n"},
      {{"--outptu", "x"}, "furigana: unknown option '--outptu'; did you mean '--output'?\n"},
      // The one option that starts with what was typed.
      {{"--output-enc", "x"}, "furigana: unknown option '--output-enc'; did you mean '--output-encoding'?\n"},
      // Known options used wrongly get the same pointer.
      {{"--html=yes"}, "furigana: --html takes no value\n"},
      {{"--config"}, "furigana: --config needs a path\n"},
      {{"--dictionary="}, "furigana: --dictionary needs a name or a folder\n"},
      {{"--reading", "best"}, "furigana: unknown reading mode: best\n"},
      {{"--jobs", "-1"}, "furigana: --jobs needs a number of threads, 1 or more: -1\n"},
  };
  for (const Case& c : cases) {
    const Ran ran = Run(c.args, "漢字");
    EXPECT_EQ(ran.status, 2) << c.args[0];
    EXPECT_EQ(ran.err, c.err + "Try 'furigana --help'.\n") << c.args[0];
    EXPECT_EQ(ran.out, "") << c.args[0];
  }
  // After "--" it is a file name like any other.
  const Ran file = Run({"--", "--fromat"});
  EXPECT_EQ(file.status, 2);
  EXPECT_EQ(file.err, "furigana: cannot open '--fromat': No such file or directory\n");
}

TEST_F(FuriganaCli, OptionsThatCannotGoTogetherAreRefused) {
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const Case cases[] = {
      {{"--html", "--preview"}, "furigana: --html and --preview cannot go together\n"},
      {{"--preview", "a.txt", "--html"}, "furigana: --html and --preview cannot go together\n"},
      {{"--format", "rp", "--html"}, "furigana: --html and --format cannot go together\n"},
      {{"--html", "--format=ruby"}, "furigana: --html and --format cannot go together\n"},
      {{"--preview", "--format", "aozora"}, "furigana: --preview and --format cannot go together\n"},
  };
  Spit(dir / "a.txt", "漢字");
  for (const Case& c : cases) {
    const Ran ran = Run(c.args, "漢字");
    EXPECT_EQ(ran.status, 2) << c.args[0];
    EXPECT_EQ(ran.err, c.err + "Try 'furigana --help'.\n") << c.args[0];
    EXPECT_EQ(ran.out, "") << c.args[0];
  }
  // Given twice, an option is no conflict: the last value counts.
  const Ran twice = Run({"--format", "rp", "--format", "parens"}, "漢字");
  EXPECT_EQ(twice.status, 0) << twice.err;
  EXPECT_EQ(twice.out, "漢字(かんじ)");
}

// On the command line a bad --known is a mistake to correct, as a words
// file that cannot be read is; in the settings file it is told and left
// out (KnownKanjiFromTheSettingsOrTheOption).
TEST_F(FuriganaCli, ABadKnownValueOnTheCommandLineEndsWithStatusTwo) {
  struct Case {
    std::string value, err;
  };
  const Case cases[] = {
      {"grade:9", "furigana: --known: no school grade 9 (grades are 1 to 6)\n"},
      {"grade:1,kanji:all", "furigana: --known: unknown part 'kanji:all' (grade:N, joyo or file:PATH)\n"},
      {"joyo, file:none.txt", "furigana: --known: cannot read the known-kanji file 'none.txt': No such file or directory\n"},
      {"file:.", "furigana: --known: cannot read the known-kanji file '.': Is a directory\n"},
  };
  for (const Case& c : cases) {
    const Ran ran = Run({"--known", c.value}, "日本の漢字");
    EXPECT_EQ(ran.status, 2) << c.value;
    EXPECT_EQ(ran.err, c.err) << c.value;
    EXPECT_EQ(ran.out, "") << c.value;
  }
  Spit(dir / "learned.txt", "漢字");
  const Ran good = Run({"--known", "grade:1, file:learned.txt"}, "日本の漢字");
  EXPECT_EQ(good.status, 0) << good.err;
  EXPECT_EQ(good.out, "日本の漢字");
}

TEST_F(FuriganaCli, TheHtmlPageIsTitledByItsFirstFile) {
  fs::create_directories(dir / "texts");
  Spit(dir / "texts" / "走れ<メロス> & 友.txt", "漢字");
  Spit(dir / "b.txt", "漢字");
  const auto title = [](const std::string& page) {
    const std::size_t begin = page.find("<title>"), end = page.find("</title>");
    return begin == std::string::npos || end == std::string::npos ? "(none)" : page.substr(begin + 7, end - begin - 7);
  };
  const Ran named = Run({"--html", "texts/走れ<メロス> & 友.txt", "b.txt"});
  EXPECT_EQ(named.status, 0) << named.err;
  EXPECT_EQ(title(named.out), "走れ&lt;メロス&gt; &amp; 友.txt");
  EXPECT_EQ(title(Run({"--html", "b.txt", "texts/走れ<メロス> & 友.txt"}).out), "b.txt");
  // Standard input, first or alone: the command's name, as before.
  EXPECT_EQ(title(Run({"--html"}, "漢字").out), "furigana");
  EXPECT_EQ(title(Run({"--html", "-", "b.txt"}, "漢字").out), "furigana");
  // The page is otherwise the same.
  std::string page = named.out;
  page.replace(page.find("<title>") + 7, title(named.out).size(), "furigana");
  EXPECT_EQ(page, Run({"--html"}, "漢字漢字").out);
}

TEST_F(FuriganaCli, ABrokenDictionaryEndsWithStatusOne) {
  // A copy of the program beside a damaged dictionary, which it prefers
  // to every other.
  fs::copy_file(Built("furigana"), dir / "furigana");
  fs::create_directories(dir / "dic" / "ipadic");
  for (const char* name : {"sys.dic", "unk.dic", "matrix.bin", "char.bin", "dicrc"}) {
    Spit(dir / "dic" / "ipadic" / name, "not a dictionary");
  }
  const Ran ran = Run_program((dir / "furigana").string(), {}, "漢字", dir);
  EXPECT_EQ(ran.status, 1);
  EXPECT_NE(ran.err.find((dir / "dic" / "ipadic").string()), std::string::npos) << ran.err;
  EXPECT_EQ(ran.out, "");
}

TEST_F(FuriganaCli, RunningOutOfMemoryEndsWithStatusOneAndWritesNothing) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "a sanitizer's own memory does not fit under an address-space limit";
#else
  // The address space is limited (ulimit -v) to the least in steps of
  // 8 MiB that lets a two-character text through; a text of 4 MB then
  // runs out of memory wherever it does, on one thread or two.
  Spit(dir / "small.txt", "漢字");
  std::string big;
  while (big.size() < 4000000) big += "今日は良い天気なので、公園まで歩いて行きました。\n";
  Spit(dir / "big.txt", big);
  const auto limited = [&](long kib, const std::string& args) {
    const std::string command = "ulimit -v " + std::to_string(kib) + " && exec " + Quote(Built("furigana")) + " " + args;
    return Run_program("/bin/sh", {"-c", command}, "", dir);
  };
  long kib = 0;
  for (long tried = 32 * 1024; tried <= 4 * 1024 * 1024 && kib == 0; tried += 8 * 1024) {
    if (limited(tried, "--jobs 1 small.txt").status == 0) kib = tried;
  }
  ASSERT_NE(kib, 0);
  ASSERT_EQ(limited(kib, "--jobs 1 small.txt").out, "<ruby>漢字<rt>かんじ</rt></ruby>");
  const Ran one = limited(kib, "--jobs 1 big.txt");
  EXPECT_EQ(one.status, 1);
  EXPECT_EQ(one.err, "furigana: cannot annotate the text: out of memory\n");
  EXPECT_EQ(one.out, "");
  // On two threads a thread may be what cannot be had.
  const Ran two = limited(kib, "--jobs 2 big.txt");
  EXPECT_EQ(two.status, 1);
  EXPECT_EQ(two.err.rfind("furigana: cannot annotate the text: ", 0), 0u) << two.err;
  EXPECT_EQ(std::count(two.err.begin(), two.err.end(), '\n'), 1) << two.err;
  EXPECT_EQ(two.out, "");
#endif
}

}  // namespace
