// The HTML preview document.

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "fixture_table.h"
#include "sub/analysis/segmentation.h"
#include "sub/output/gokana.h"
#include "sub/output/preview.h"

namespace {

std::string Body(std::string_view text) {
  const std::string doc = html_preview(text, Fixture_table());
  EXPECT_EQ(doc.substr(0, kPreviewHeader.size()), kPreviewHeader);
  EXPECT_EQ(doc.substr(doc.size() - kPreviewFooter.size()), kPreviewFooter);
  return doc.substr(kPreviewHeader.size(), doc.size() - kPreviewHeader.size() - kPreviewFooter.size());
}

TEST(Preview, EmptyTextGivesHeaderAndFooterOnly) {
  const std::string doc = html_preview("", Fixture_table());
  EXPECT_EQ(kPreviewHeader.size(), 239u);
  EXPECT_EQ(kPreviewFooter.size(), 29u);
  EXPECT_EQ(doc.size(), 268u);
  EXPECT_NE(doc.find("<body><pre><font face=\"MS UI Gothic\">\n\n</font></pre></body>\n</html>"),
            std::string::npos);
  EXPECT_EQ(doc.substr(0, 32), "<!DOCTYPE html>\n<html lang=\"ja\">");
  EXPECT_EQ(doc.find('\r'), std::string::npos);
}

TEST(Preview, LineBreaksAndTabsAreReplacedFromLeftToRight) {
  const std::pair<std::string, std::string> cases[] = {
      {"a\r\nb", "a<br>b"},
      {"a\nb", "a<br>b"},
      {"a\rb", "a\rb"},
      {"a\r\r\nb", "a\r<br>b"},
      {"a\n\r\nb\n", "a<br><br>b<br>"},
      {"\t\t", "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;"},
      {"a<b & c\"", "a<b & c\""},
      {"漢字\n", "<ruby>漢字<rt>かんじ</rt></ruby><br>"},
      {std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const auto& [text, body] : cases) EXPECT_EQ(Body(text), body) << text;
}

// A text and its segmentation made by hand: parts of tokens, each a
// surface and its katakana reading (empty: none).
using Tokens = std::vector<std::pair<std::string, std::string>>;

struct Hand_made {
  std::string text;
  Segmentation seg;
};

Hand_made Make_parts(const std::vector<Tokens>& parts) {
  Hand_made made;
  made.seg.ready = true;
  for (const Tokens& tokens : parts) {
    Segment_part part;
    part.begin = made.text.size();
    for (const auto& [surface, reading] : tokens) {
      std::uint64_t index = 0;
      if (!reading.empty()) {
        part.readings.push_back(reading);
        index = part.readings.size();
      }
      part.pieces.push_back({(surface.size() - 1) | (index << 16)});
      made.text += surface;
    }
    part.end = made.text.size();
    made.seg.parts.push_back(std::move(part));
  }
  return made;
}

TEST(Preview, ACrAndLfInTwoPartsAreOneLineBreak) {
  struct Case {
    std::vector<Tokens> parts;
    std::string body;
  };
  const Case cases[] = {
      // The first part ends with CR, the second starts with LF.
      {{{{"漢字", "カンジ"}, {"\r", ""}}, {{"\n", ""}, {"漢字", "カンジ"}}},
       "<ruby>漢字<rt>かんじ</rt></ruby><br><ruby>漢字<rt>かんじ</rt></ruby>"},
      {{{{"a", ""}, {"\r", ""}, {"\r", ""}}, {{"\n", ""}, {"b", ""}}}, "a\r<br>b"},
      {{{{"a", ""}, {"\r", ""}}, {{"\n", ""}, {"\r", ""}}, {{"\n", ""}, {"b", ""}}}, "a<br><br>b"},
      // A CR with no LF after it stays, at the end of a part or of the text.
      {{{{"a", ""}, {"\r", ""}}, {{"b", ""}}}, "a\rb"},
      {{{{"a", ""}, {"\r", ""}}, {{"\t", ""}, {"\n", ""}}}, "a\r&nbsp;&nbsp;&nbsp;&nbsp;<br>"},
      {{{{"a", ""}}, {{"b", ""}, {"\r", ""}}}, "ab\r"},
  };
  for (const Case& c : cases) {
    const Hand_made made = Make_parts(c.parts);
    std::string doc;
    Preview_document(made.text, made.seg, Fixture_table(), [&](std::string_view piece) { doc.append(piece); });
    EXPECT_EQ(doc, std::string(kPreviewHeader) + c.body + std::string(kPreviewFooter)) << made.text;
  }
}

TEST(Preview, WithoutADictionaryTheTextIsKeptAsItIs) {
  // Longer than a chunk and a part, with a CR LF and a tab past the first
  // 64 KiB; kanji get no reading, not even "?".
  std::string longer;
  while (longer.size() < 70000) longer += "漢字とかな。";
  longer += "\r\n\t<b>";
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"漢字\r\nかな\t終わり\r", "漢字<br>かな&nbsp;&nbsp;&nbsp;&nbsp;終わり\r"},
      {std::string("a\0b", 3), std::string("a\0b", 3)},
      {longer, longer.substr(0, longer.size() - 6) + "<br>&nbsp;&nbsp;&nbsp;&nbsp;<b>"},
  };
  for (const auto& [text, body] : cases) {
    // What Segment makes of the text when the dictionary cannot be loaded.
    const Segmentation seg = Unanalysed(text);
    std::string doc;
    Preview_document(text, seg, Fixture_table(), [&](std::string_view piece) { doc.append(piece); });
    EXPECT_TRUE(doc == std::string(kPreviewHeader) + body + std::string(kPreviewFooter)) << text.substr(0, 40);
    std::string annotated;
    Each_token_output(text, seg, Ruby_config(), Fixture_table(),
                      [&](std::string_view piece) { annotated.append(piece); });
    EXPECT_TRUE(annotated == text) << text.substr(0, 40);
  }
}

}  // namespace
