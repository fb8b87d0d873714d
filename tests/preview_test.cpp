// The HTML preview document.

#include <gtest/gtest.h>

#include "fixture_table.h"
#include "hostlink/preview.h"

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

}  // namespace
