// HTML and XHTML documents annotated in their own markup: the pieces
// (charsets, references, the tool's own ruby taken out) and whole
// documents through the real analyser.

#include <gtest/gtest.h>

#include <expat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "documents/charset.h"
#include "documents/markup.h"
#include "documents/strip.h"
#include "documents/text_runs.h"
#include "scratch.h"
#include "sub/analysis/segmentation.h"
#include "sub/config.h"
#include "sub/gcsv/open_csv.h"
#include "sub/output/gokana.h"

namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(FURIGANA_SOURCE_DIR) / "tests" / "data" / "documents";

const Csvlist& Table() {
  static const Csvlist table = Make_csvlist(Open_csv().rows);
  return table;
}

Markup_settings Settings(Reading reading = Improved_reading()) {
  Markup_settings settings;
  settings.csvlist = &Table();
  settings.reading = std::move(reading);
  return settings;
}

std::string Annotated(std::string_view document, bool xhtml = false, const Markup_settings& settings = Settings()) {
  const Markup_result result = Annotate_markup(document, xhtml, settings);
  EXPECT_EQ(result.error, "") << document;
  return result.document;
}

// Where a parse of `document` as XML fails; empty when it is well-formed.
// `encoding` overrides its declaration (expat reads no Shift_JIS; its
// bytes read as ISO-8859-1 keep the document's structure).
std::string Xml_error(std::string_view document, const char* encoding = nullptr) {
  XML_Parser parser = XML_ParserCreate(encoding);
  std::string error;
  if (XML_Parse(parser, document.data(), static_cast<int>(document.size()), XML_TRUE) == XML_STATUS_ERROR) {
    error = "line " + std::to_string(XML_GetCurrentLineNumber(parser)) + ": " +
            XML_ErrorString(XML_GetErrorCode(parser));
  }
  XML_ParserFree(parser);
  return error;
}

// ---- The tool's own ruby taken out ----

TEST(StripInsertedRuby, TakesOutExactlyWhatTheToolWrites) {
  const std::pair<std::string, std::string> cases[] = {
      {"<p><ruby class=\"furigana\">漢字<rt>かんじ</rt></ruby>を</p>", "<p>漢字を</p>"},
      {"<ruby class=\"furigana\">漢<rt>かん</rt>字<rt>じ</rt></ruby>", "漢字"},
      {"<ruby class=\"furigana\">漢字<rp>(</rp><rt>かんじ</rt><rp>)</rp></ruby>", "漢字"},
      {"<ruby class=\"furigana\">漢&#x5B57;<rt>かんじ</rt></ruby>", "漢&#x5B57;"},
      // The publisher's ruby, and anything not of the tool's form, stays.
      {"<ruby>漢字<rt>かんじ</rt></ruby>", "<ruby>漢字<rt>かんじ</rt></ruby>"},
      {"<ruby class=\"furigana\"><rt>かんじ</rt></ruby>", "<ruby class=\"furigana\"><rt>かんじ</rt></ruby>"},
      {"<ruby class=\"furigana\">漢字<rt>かんじ</rt>", "<ruby class=\"furigana\">漢字<rt>かんじ</rt>"},
      {"<ruby class=\"furigana\">漢字<rt>か<b>ん</b></rt></ruby>", "<ruby class=\"furigana\">漢字<rt>か<b>ん</b></rt></ruby>"},
      {"<ruby class=\"furigana\">漢字<rp>(</rp><rt>かんじ</rt></ruby>",
       "<ruby class=\"furigana\">漢字<rp>(</rp><rt>かんじ</rt></ruby>"},
      {"<ruby class=\"furigana\">", "<ruby class=\"furigana\">"},
      {"", ""},
  };
  for (const auto& [in, want] : cases) EXPECT_EQ(Strip_inserted_ruby(in), want) << in;
}

// ---- Text nodes and their character references ----

TEST(TextRuns, ReferencesAreRunsOfTheirOwnWithTheirCharacter) {
  struct Case {
    std::string source;
    bool xml;
    std::vector<std::string> texts;  // the runs' texts, a reference's prefixed by '*'
  };
  const Case cases[] = {
      {"漢&#x5B57;を", false, {"漢", "*字", "を"}},
      {"&#23398;&amp;&lt;&nbsp;&hellip;", false, {"*学", "*&", "*<", "*\u00A0", "*&hellip;"}},
      {"&#23398 校", false, {"*学", " 校"}},   // HTML takes a numeric reference without ';'
      {"&#23398 校", true, {"&#23398 校"}},    // XML does not
      {"a & b &c", false, {"a & b &c"}},
      {"&#0;&#x110000;&#xD800;", false, {"*\uFFFD", "*\uFFFD", "*\uFFFD"}},
      {"", false, {}},
  };
  for (const Case& c : cases) {
    Text_block block;
    Append_text_node(c.source, 100, 7, c.xml, block);
    std::vector<std::string> texts;
    std::size_t at = 100;
    for (const Text_run& run : block) {
      texts.push_back(run.verbatim ? run.text : "*" + run.text);
      EXPECT_EQ(run.source_begin, at) << c.source;  // the runs cover the source in order
      at = run.source_end;
      EXPECT_EQ(run.node, 7u);
    }
    EXPECT_EQ(at, 100 + c.source.size()) << c.source;
    EXPECT_EQ(texts, c.texts) << c.source;
  }
}

// ---- Charsets ----

TEST(DocumentCharset, ComesFromTheDeclarations) {
  const std::pair<std::string, Charset> cases[] = {
      {"<html><p>x", Charset::utf8},
      {"\xEF\xBB\xBF<meta charset=\"shift_jis\">", Charset::utf8},  // the byte-order mark wins
      {"<meta charset=\"Shift_JIS\">", Charset::shift_jis},
      {"<META CHARSET=windows-31j>", Charset::shift_jis},
      {"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=EUC-JP\">", Charset::euc_jp},
      {"<?xml version=\"1.0\" encoding='Shift_JIS'?><html/>", Charset::shift_jis},
      {"<?xml version=\"1.0\"?><html/>", Charset::utf8},
      {"<meta charset=\"iso-8859-1\"><p>plain ASCII", Charset::utf8},
      // A charset named in the text, not in a <meta>, is no declaration.
      {"<p>charset=shift_jis</p>", Charset::utf8},
  };
  for (const auto& [document, want] : cases) {
    const Charset_found found = Document_charset(document);
    EXPECT_EQ(found.error, "") << document;
    EXPECT_EQ(found.charset, want) << document;
  }
  EXPECT_NE(Document_charset("\xFF\xFE<\0h\0").error, "");
  EXPECT_EQ(Document_charset("<meta charset=\"iso-2022-jp\">").error,
            "the document's charset 'iso-2022-jp' is not read (UTF-8, Shift_JIS or EUC-JP)");
  EXPECT_NE(Document_charset("<meta charset=\"iso-8859-1\"><p>caf\xE9").error, "");
}

TEST(DocumentCharset, DecodesWithThePlaceOfEveryCharacter) {
  // 漢 (2 bytes), a (1), ｶ (1), 字 (2), a stray lead byte at the end.
  const std::string sjis = "\x8A\xBF" "a\xB6\x8E\x9A\x81";
  const Decoded_document decoded = Decode_document(sjis, Charset::shift_jis);
  EXPECT_EQ(decoded.text, "漢aｶ字\uFFFD");
  const std::size_t starts[] = {0, 3, 4, 7, 10, 13};  // of each character in `text`, and its end
  const std::size_t want[] = {0, 2, 3, 4, 6, 7};
  for (std::size_t k = 0; k < 6; ++k) EXPECT_EQ(Source_offset(decoded, starts[k]), want[k]) << k;
  const Decoded_document euc = Decode_document("\xB4\xC1" "a\x8E\xB6", Charset::euc_jp);
  EXPECT_EQ(euc.text, "漢aｶ");
  EXPECT_EQ(Source_offset(euc, 4), 3u);
}

TEST(DocumentCharset, WritesReadingsBackInTheDocumentsCharset) {
  const std::string reading = "<rt>かんじー</rt>";
  EXPECT_EQ(Encode_in(reading, Charset::utf8), reading);
  EXPECT_EQ(Encode_in(reading, Charset::shift_jis), std::string("<rt>\x82\xA9\x82\xF1\x82\xB6\x81\x5B</rt>"));
  EXPECT_EQ(Encode_in(reading, Charset::euc_jp), std::string("<rt>\xA4\xAB\xA4\xF3\xA4\xB8\xA1\xBC</rt>"));
  EXPECT_EQ(Encode_in("ｶ", Charset::euc_jp), std::string("\x8E\xB6"));
  // What the charset cannot hold is refused, never written as something else.
  EXPECT_EQ(Encode_in("😀", Charset::shift_jis), std::nullopt);
  EXPECT_EQ(Encode_in("😀", Charset::euc_jp), std::nullopt);
}

// ---- Whole documents ----

TEST(AnnotateMarkup, AnnotatesOnlyTheTextAReaderSees) {
  const std::pair<std::string, std::string> cases[] = {
      {"<p title=\"漢字\">漢字</p>", "<p title=\"漢字\"><ruby class=\"furigana\">漢字<rt>かんじ</rt></ruby></p>"},
      {"<!-- 漢字 --><script>\"漢字\"</script><style>/*漢字*/</style><title>漢字</title>",
       "<!-- 漢字 --><script>\"漢字\"</script><style>/*漢字*/</style><title>漢字</title>"},
      {"<textarea>漢字</textarea><template>漢字</template><select><option>漢字</option></select>",
       "<textarea>漢字</textarea><template>漢字</template><select><option>漢字</option></select>"},
      {"<p><ruby>漢字<rt>かんじ</rt></ruby></p>", "<p><ruby>漢字<rt>かんじ</rt></ruby></p>"},
      {"<svg><text>漢字</text></svg>", "<svg><text>漢字</text></svg>"},
      // A reference stays as written, inside the base or beside it.
      {"<p>漢&#x5B57;&amp;</p>", "<p><ruby class=\"furigana\">漢&#x5B57;<rt>かんじ</rt></ruby>&amp;</p>"},
      {"", ""},
  };
  for (const auto& [in, want] : cases) EXPECT_EQ(Annotated(in), want) << in;
}

TEST(AnnotateMarkup, InlineElementsDoNotCutAWordAndNoTagMoves) {
  const std::pair<std::string, std::string> cases[] = {
      // 東京 is one word across the span: no reading fits inside one node.
      {"<p><span>東</span>京</p>", "<p><span>東</span>京</p>"},
      // 取り扱い is one word whose kanji have readings of their own.
      {"<p><b>取</b>り扱い</p>",
       "<p><b><ruby class=\"furigana\">取<rt>と</rt></ruby></b>り<ruby class=\"furigana\">扱<rt>あつか</rt></ruby>い</p>"},
      {"<p><em>友達</em>と</p>", "<p><em><ruby class=\"furigana\">友達<rt>ともだち</rt></ruby></em>と</p>"},
      // A comment in a word cuts its text nodes as a tag does.
      {"<p>東<!-- -->京</p>", "<p>東<!-- -->京</p>"},
      // A block element ends the text: 上 and 下 are words of their own.
      {"<div>上<br>下</div>",
       "<div><ruby class=\"furigana\">上<rt>うえ</rt></ruby><br><ruby class=\"furigana\">下<rt>した</rt></ruby></div>"},
  };
  for (const auto& [in, want] : cases) EXPECT_EQ(Annotated(in), want) << in;
}

TEST(AnnotateMarkup, ABlockReadsAsThePlainTextDoes) {
  // Each line of the sample, as a paragraph, gets what the plain
  // annotation in ruby gives it.
  const std::string sample = Slurp(fs::path(FURIGANA_SOURCE_DIR) / "samples" / "sample.txt");
  ASSERT_FALSE(sample.empty());
  std::size_t lines = 0;
  for (const Reading& reading : {Improved_reading(), Reading{}}) {
    for (std::size_t at = 0, lf; at < sample.size(); at = lf + 1) {
      lf = sample.find('\n', at);
      if (lf == std::string::npos) lf = sample.size();
      const std::string line = sample.substr(at, lf - at);
      if (line.empty() || line.find_first_of("<&") != std::string::npos) continue;
      std::string want = Gokana(Ruby_config(), line, Table(), reading);
      for (std::size_t r = want.find("<ruby>"); r != std::string::npos; r = want.find("<ruby>", r)) {
        want.replace(r, 6, "<ruby class=\"furigana\">");
      }
      EXPECT_EQ(Annotated("<p>" + line + "</p>", false, Settings(reading)), "<p>" + want + "</p>");
      ++lines;
    }
  }
  EXPECT_GT(lines, 4u);
}

TEST(AnnotateMarkup, RpAroundTheReadingsWhenAsked) {
  Markup_settings settings = Settings();
  settings.parentheses = true;
  EXPECT_EQ(Annotated("<p>漢字</p>", false, settings),
            "<p><ruby class=\"furigana\">漢字<rp>(</rp><rt>かんじ</rt><rp>)</rp></ruby></p>");
}

TEST(AnnotateMarkup, ItsOwnOutputIsAnnotatedAfreshAndThePublishersRubyStays) {
  const std::string page = Slurp(kFixtures / "page.html");
  const std::string once = Annotated(page);
  EXPECT_EQ(Annotated(once), once);
  // A second run that knows the first grade's kanji takes out what the
  // first run put in, and leaves the publisher's ruby.
  Reading grade1 = Improved_reading();
  for (const char32_t kanji : {U'日', U'一', U'上', U'下', U'行'}) grade1.Known.push_back(static_cast<std::int32_t>(kanji));
  std::sort(grade1.Known.begin(), grade1.Known.end());
  const std::string again = Annotated(once, false, Settings(grade1));
  EXPECT_EQ(again, Annotated(page, false, Settings(grade1)));
  EXPECT_NE(again, once);
  EXPECT_NE(again.find("<ruby>漢字<rt>かんじ</rt></ruby>"), std::string::npos);
  Markup_settings strip = Settings();
  strip.strip = true;
  EXPECT_EQ(Annotated(again, false, strip), page);
}

TEST(AnnotateMarkup, TakingOutTheReadingsGivesEveryFixtureBackByteForByte) {
  Markup_settings strip = Settings();
  strip.strip = true;
  std::size_t documents = 0;
  for (const auto& entry : fs::directory_iterator(kFixtures)) {
    // The books beside the pages are ZIP files, for the EPUB tests.
    if (entry.path().extension() != ".html" && entry.path().extension() != ".xhtml") continue;
    const std::string bytes = Slurp(entry.path());
    const bool xhtml = entry.path().extension() == ".xhtml";
    const std::string annotated = Annotated(bytes, xhtml);
    EXPECT_NE(annotated, bytes) << entry.path();
    EXPECT_NE(annotated.find("<ruby class=\"furigana\">"), std::string::npos) << entry.path();
    EXPECT_EQ(Annotated(annotated, xhtml, strip), bytes) << entry.path();
    ++documents;
  }
  EXPECT_GE(documents, 4u);
}

TEST(AnnotateMarkup, TakingOutTheReadingsGivesDebianReferencePagesBack) {
  const fs::path pages = "/usr/share/doc/debian-reference-ja/docs";
  if (!fs::is_directory(pages)) GTEST_SKIP() << "debian-reference-ja is not installed (scripts/setup installs it)";
  Markup_settings strip = Settings();
  strip.strip = true;
  std::size_t documents = 0;
  for (const auto& entry : fs::directory_iterator(pages)) {
    if (entry.path().extension() != ".html") continue;
    const std::string bytes = Slurp(entry.path());
    // The chapters are XHTML served as HTML: read as either, and still
    // well-formed.
    const bool chapter = bytes.starts_with("<?xml");
    for (const bool xhtml : {false, true}) {
      if (xhtml && !chapter) continue;
      const std::string annotated = Annotated(bytes, xhtml);
      if (chapter) {
        EXPECT_EQ(Xml_error(annotated), "") << entry.path();
      }
      EXPECT_EQ(Annotated(annotated, xhtml, strip), bytes) << entry.path();
    }
    ++documents;
  }
  EXPECT_GT(documents, 10u);
}

TEST(AnnotateMarkup, XhtmlComesOutWellFormed) {
  const std::string chapter = Slurp(kFixtures / "chapter.xhtml");
  ASSERT_EQ(Xml_error(chapter), "");
  const std::string annotated = Annotated(chapter, true);
  EXPECT_EQ(Xml_error(annotated), "");
  // CDATA, comments, instructions, attributes and the entity the parser
  // does not know stay as they are.
  for (const char* kept : {"<![CDATA[生の文字列<漢字>]]>", "<!-- 作者の覚え書き -->", "<?page 12?>", "title=\"第一章\"",
                           "&nbsp;", "<title>第一章　春</title>"}) {
    EXPECT_NE(annotated.find(kept), std::string::npos) << kept;
  }
  EXPECT_NE(annotated.find("<span class=\"em\"><ruby class=\"furigana\">桜<rt>さくら</rt></ruby></span>"),
            std::string::npos);
}

TEST(AnnotateMarkup, XhtmlThatIsNotWellFormedIsRefused) {
  const std::pair<std::string, std::string> cases[] = {
      {"<html><p>漢字</html>", "the XHTML document is not well-formed: line 1, column 14: mismatched tag"},
      {"<p>漢字", "the XHTML document is not well-formed: line 1, column 6: no element found"},
      {"", "the XHTML document is not well-formed: line 1, column 1: no element found"},
  };
  for (const auto& [in, want] : cases) {
    const Markup_result result = Annotate_markup(in, true, Settings());
    EXPECT_EQ(result.error, want) << in;
    EXPECT_EQ(result.document, "") << in;
  }
}

TEST(AnnotateMarkup, ShiftJisAndEucJpPagesComeBackInTheirCharset) {
  // <p>漢字と<span>表</span>示</p>: 表 ends in 0x5C, the backslash byte.
  const std::string sjis_page = "<meta charset=\"Shift_JIS\"><p>\x8A\xBF\x8E\x9A\x82\xC6<span>\x95\x5C</span>\x8E\xA6</p>";
  EXPECT_EQ(Annotated(sjis_page),
            "<meta charset=\"Shift_JIS\"><p><ruby class=\"furigana\">\x8A\xBF\x8E\x9A<rt>\x82\xA9\x82\xF1\x82\xB6</rt>"
            "</ruby>\x82\xC6<span>\x95\x5C</span>\x8E\xA6</p>");
  const std::string euc_page = "<meta charset=\"EUC-JP\"><p>\xB4\xC1\xBB\xFA</p>";
  EXPECT_EQ(Annotated(euc_page),
            "<meta charset=\"EUC-JP\"><p><ruby class=\"furigana\">\xB4\xC1\xBB\xFA<rt>\xA4\xAB\xA4\xF3\xA4\xB8</rt>"
            "</ruby></p>");
  const std::string xml = "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><p>\x8A\xBF\x8E\x9A</p>";
  const std::string annotated = Annotated(xml, true);
  EXPECT_EQ(annotated, "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><p><ruby class=\"furigana\">\x8A\xBF\x8E\x9A"
                       "<rt>\x82\xA9\x82\xF1\x82\xB6</rt></ruby></p>");
  EXPECT_EQ(Xml_error(annotated, "ISO-8859-1"), "");
}

TEST(AnnotateMarkup, ACharsetItCannotReadIsRefused) {
  const Markup_result result = Annotate_markup("<meta charset=\"big5\"><p>\xA6\x72</p>", false, Settings());
  EXPECT_EQ(result.error, "the document's charset 'big5' is not read (UTF-8, Shift_JIS or EUC-JP)");
  EXPECT_EQ(result.document, "");
}

}  // namespace
