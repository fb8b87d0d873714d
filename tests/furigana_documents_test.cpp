// The furigana command with HTML and XHTML documents: their kind, the
// output file, the tool's readings taken out, and input that is no text.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "run_program.h"

namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(FURIGANA_SOURCE_DIR) / "tests" / "data" / "documents";

const std::string kPage = "<!DOCTYPE html><meta charset=\"utf-8\"><p title=\"漢字\">漢字を<b>読</b>む</p>\n";
const std::string kAnnotated =
    "<!DOCTYPE html><meta charset=\"utf-8\"><p title=\"漢字\"><ruby class=\"furigana\">漢字<rt>かんじ</rt></ruby>を"
    "<b><ruby class=\"furigana\">読<rt>よ</rt></ruby></b>む</p>\n";

class FuriganaDocuments : public testing::Test {
 protected:
  fs::path dir = Scratch_dir();
  void TearDown() override { fs::remove_all(dir); }
  Ran Run(const std::vector<std::string>& args, std::string_view input = "") {
    return Run_program(Built("furigana"), args, input, dir);
  }
  // Through a pipe, as `cat | furigana` gives it.
  Ran Piped(const std::string& args, std::string_view input) {
    Spit(dir / "piped", input);
    return Run_program("/bin/sh", {"-c", "cat piped | " + Quote(Built("furigana")) + " " + args}, "", dir);
  }
};

TEST_F(FuriganaDocuments, TheKindComesFromTheNameOrFromInput) {
  Spit(dir / "page.html", kPage);
  Spit(dir / "page.HTM", kPage);
  Spit(dir / "page.txt", kPage);
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"page.html"}, {"page.HTM"}, {"--input", "html", "page.txt"}, {"--input=html"}}) {
    const Ran ran = Run(args, kPage);
    EXPECT_EQ(ran.status, 0) << args[0] << ran.err;
    EXPECT_EQ(ran.out, kAnnotated) << args[0];
    EXPECT_EQ(ran.err, "") << args[0];
  }
  // A text stays a text: its markup is no markup to the annotation.
  EXPECT_EQ(Run({"page.txt"}).out.find("class=\"furigana\""), std::string::npos);
  EXPECT_EQ(Run({"--input", "text", "page.html"}).out, Run({"page.txt"}).out);
}

TEST_F(FuriganaDocuments, AnnotatesTheFixturesAndStripGivesThemBack) {
  for (const char* name : {"page.html", "sjis.html", "eucjp.html", "chapter.xhtml"}) {
    fs::copy_file(kFixtures / name, dir / name);
    const Ran ran = Run({name, "-o", "out"});
    EXPECT_EQ(ran.status, 0) << name << ran.err;
    EXPECT_EQ(ran.out, "") << name;
    const std::string out = Slurp(dir / "out");
    EXPECT_NE(out.find("<ruby class=\"furigana\">"), std::string::npos) << name;
    const Ran stripped = Run({"--strip", "--input", fs::path(name).extension() == ".xhtml" ? "xhtml" : "html", "out"});
    EXPECT_EQ(stripped.status, 0) << name << stripped.err;
    EXPECT_EQ(stripped.out, Slurp(kFixtures / name)) << name;
  }
}

TEST_F(FuriganaDocuments, RpAndAKnownLevelOnItsOwnOutput) {
  Spit(dir / "page.html", kPage);
  EXPECT_EQ(Run({"--rp", "page.html"}).out,
            "<!DOCTYPE html><meta charset=\"utf-8\"><p title=\"漢字\"><ruby class=\"furigana\">漢字<rp>(</rp><rt>かんじ"
            "</rt><rp>)</rp></ruby>を<b><ruby class=\"furigana\">読<rp>(</rp><rt>よ</rt><rp>)</rp></ruby></b>む</p>\n");
  Spit(dir / "once.html", kAnnotated);
  // A reader who knows every jōyō kanji: the readings of the first run go.
  const Ran known = Run({"--known", "joyo", "once.html"});
  EXPECT_EQ(known.status, 0) << known.err;
  EXPECT_EQ(known.out, kPage);
}

TEST_F(FuriganaDocuments, WritesTheOutputFileButNeverOverAnInput) {
  Spit(dir / "page.html", kPage);
  const Ran ran = Run({"--output", "out.html", "page.html"});
  EXPECT_EQ(ran.status, 0) << ran.err;
  EXPECT_EQ(Slurp(dir / "out.html"), kAnnotated);
  // The input under its own name, another spelling of it, a link to it.
  fs::create_directory(dir / "sub");
  fs::create_symlink(dir / "page.html", dir / "link.html");
  fs::create_hard_link(dir / "page.html", dir / "hard.html");
  for (const char* out : {"page.html", "sub/../page.html", "./page.html", "link.html", "hard.html"}) {
    const Ran refused = Run({"-o", out, "page.html"});
    EXPECT_EQ(refused.status, 2) << out;
    EXPECT_EQ(refused.err, "furigana: the output '" + std::string(out) + "' is the input file 'page.html'; nothing written\n")
        << out;
    EXPECT_EQ(Slurp(dir / "page.html"), kPage) << out;
  }
  // A text too, whole; and a folder cannot be written.
  Spit(dir / "a.txt", "漢字");
  EXPECT_EQ(Run({"a.txt", "-o", "a.out"}).status, 0);
  EXPECT_EQ(Slurp(dir / "a.out"), "<ruby>漢字<rt>かんじ</rt></ruby>");
  EXPECT_EQ(Run({"a.txt", "-o", "a.txt"}).status, 2);
  const Ran folder = Run({"a.txt", "-o", "sub"});
  EXPECT_EQ(folder.status, 1);
  EXPECT_EQ(folder.err.rfind("furigana: cannot write 'sub': ", 0), 0u) << folder.err;
}

TEST_F(FuriganaDocuments, InputThatIsNoTextIsRefused) {
  const std::string png("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16);
  const std::string zip("PK\x03\x04\x14\0\0\0\x08\0", 10);
  Spit(dir / "image.png", png);
  Spit(dir / "image.html", png);
  Spit(dir / "nul.html", std::string("<p>漢字\0</p>", 14));
  Spit(dir / "archive.zip", zip);
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const Case cases[] = {
      {{"image.png"}, "furigana: the input is not a text: it is a PNG image\n"},
      {{"archive.zip"}, "furigana: the input is not a text: it is a ZIP archive\n"},
      {{"image.html"}, "furigana: 'image.html' is not an HTML document: it is a PNG image\n"},
      {{"nul.html"}, "furigana: 'nul.html' is not an HTML document: it is binary (it holds NUL bytes)\n"},
      {{"--input", "xhtml", "archive.zip"}, "furigana: 'archive.zip' is not an XHTML document: it is a ZIP archive\n"},
  };
  for (const Case& c : cases) {
    const Ran ran = Run(c.args);
    EXPECT_EQ(ran.status, 2) << c.args[0];
    EXPECT_EQ(ran.out, "") << c.args[0];
    EXPECT_EQ(ran.err, c.err) << c.args[0];
  }
  const Ran piped = Piped("", zip);
  EXPECT_EQ(piped.status, 2);
  EXPECT_EQ(piped.out, "");
  EXPECT_EQ(piped.err, "furigana: standard input is not a text: it is a ZIP archive (for an EPUB book, give --input epub)\n");
  // A text with a NUL byte in it is still a text, as before.
  EXPECT_EQ(Piped("", std::string("a\0b", 3)).out, std::string("a\0b", 3));
}

// The document readers are a module of their own, loaded only when a
// document comes: the command copied without it still annotates text, and
// refuses a document, saying why, with nothing written.
TEST_F(FuriganaDocuments, WithoutItsDocumentModuleADocumentIsRefusedAndATextIsNot) {
  fs::create_directory(dir / "bin");
  const std::string bin = fs::canonical(dir / "bin").string();
  const std::string alone = bin + "/furigana";
  fs::copy_file(Built("furigana"), alone);
  Spit(dir / "page.html", kPage);
  const Ran text = Run_program(alone, {}, "漢字\n", dir);
  EXPECT_EQ(text.status, 0) << text.err;
  EXPECT_EQ(text.out, "<ruby>漢字<rt>かんじ</rt></ruby>\n");

  const std::string missing = "furigana: cannot read an HTML document: furigana_documents.so is in neither " +
                              bin + " nor ";
  Ran page = Run_program(alone, {"page.html", "-o", "out.html"}, "", dir);
  EXPECT_EQ(page.status, 1);
  EXPECT_EQ(page.err.substr(0, missing.size()), missing);
  EXPECT_EQ(page.err.find('\n'), page.err.size() - 1) << page.err;
  EXPECT_FALSE(fs::exists(dir / "out.html"));

  // A file of that name that is no module of this build.
  Spit(dir / "bin" / "furigana_documents.so", "not a shared object\n");
  page = Run_program(alone, {"page.html"}, "", dir);
  EXPECT_EQ(page.status, 1);
  EXPECT_EQ(page.out, "");
  const std::string broken =
      "furigana: cannot read an HTML document: " + bin + "/furigana_documents.so: ";
  EXPECT_EQ(page.err.substr(0, broken.size()), broken);
}

TEST_F(FuriganaDocuments, RefusesWhatDoesNotGoWithADocument) {
  Spit(dir / "page.html", kPage);
  Spit(dir / "other.html", kPage);
  Spit(dir / "bad.xhtml", "<p>漢字</b>");
  Spit(dir / "book.epub", "not a book");
  struct Case {
    std::vector<std::string> args;
    std::string err;  // the start of the message
  };
  const Case cases[] = {
      {{"--html", "page.html"}, "furigana: --html does not go with an HTML document"},
      {{"--format", "aozora", "page.html"}, "furigana: --format does not go with an HTML document"},
      {{"--output-encoding", "shift_jis", "page.html"}, "furigana: --output-encoding does not go with an HTML document"},
      {{"page.html", "other.html"}, "furigana: an HTML document is read alone: give one file\n"},
      {{"--strip"}, "furigana: --strip is for an HTML, XHTML or EPUB document"},
      {{"--rp", "--input", "text"}, "furigana: --rp is for an HTML, XHTML or EPUB document"},
      {{"--input", "pdf"}, "furigana: unknown input kind 'pdf' (kinds: text, html, xhtml, epub)\n"},
      {{"bad.xhtml"}, "furigana: 'bad.xhtml': the XHTML document is not well-formed: line 1, column 8: mismatched tag\n"},
      {{"book.epub"}, "furigana: 'book.epub': "},
  };
  for (const Case& c : cases) {
    const Ran ran = Run(c.args);
    EXPECT_EQ(ran.status, 2) << c.args[0];
    EXPECT_EQ(ran.out, "") << c.args[0];
    EXPECT_EQ(ran.err.rfind(c.err, 0), 0u) << ran.err;
  }
}

TEST_F(FuriganaDocuments, AnEpubIsNeverWrittenToATerminal) {
  if (!fs::exists("/usr/bin/script")) GTEST_SKIP() << "no script(1) to give the command a terminal";
  Spit(dir / "book.epub", "not a book");
  // script(1) runs the command on a terminal of its own and copies what
  // the terminal shows to its standard output.
  const Ran ran =
      Run_program("/usr/bin/script", {"-qec", Quote(Built("furigana")) + " book.epub", "/dev/null"}, "", dir);
  EXPECT_EQ(ran.status, 2);
  EXPECT_NE(ran.out.find("furigana: an EPUB book is not written to a terminal: give -o FILE or redirect the output"),
            std::string::npos)
      << ran.out;
}

TEST_F(FuriganaDocuments, APageOfManyUnclosedElementsFitsInLittleMemory) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "a sanitizer's own memory does not fit under an address-space limit";
#endif
  // Twenty thousand elements left open: the parser keeps no list of the
  // page's errors (with every open element copied into each, 3 GB).
  std::string page = "<p>";
  for (int k = 0; k < 20000; ++k) page += "<span>";
  page += "漢字";
  Spit(dir / "open.html", page);
  const Ran ran = Run_program("/bin/sh", {"-c", "ulimit -v 1000000 && " + Quote(Built("furigana")) + " open.html"}, "", dir);
  EXPECT_EQ(ran.status, 0) << ran.err;
  const std::string want = page.substr(0, page.size() - 6) + "<ruby class=\"furigana\">漢字<rt>かんじ</rt></ruby>";
  EXPECT_TRUE(ran.out == want) << ran.out.size() << " bytes, not " << want.size();
}

}  // namespace
