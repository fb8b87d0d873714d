/*
 * Makes a complete HTML document from plain text by annotating first and escaping afterwards.
 * Html_page() has the readings marked with four characters the text does not contain, then goes
 * through the result once, turning the markers into ruby tags and escaping the text's own special
 * characters. The body passes through Preview_filter on its way into the page; the head, the title
 * and the tail do not.
 */
#include "furigana/page.h"

#include <array>

#include "sub/output/gokana.h"
#include "sub/output/preview_filter.h"
#include "text/utf8.h"

namespace {

constexpr std::string_view kPageHead =
    "<!DOCTYPE html>\n"
    "<html lang=\"ja\">\n"
    "<head>\n"
    "<meta charset=\"UTF-8\">\n"
    "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
    "<title>";

constexpr std::string_view kPageStyle =
    "</title>\n"
    "<style>\n"
    "body { margin: 2em auto; max-width: 42em; padding: 0 1em; font-size: 20px; line-height: 2.4;\n"
    "  font-family: \"Hiragino Mincho ProN\", \"Yu Mincho\", YuMincho, \"Noto Serif CJK JP\", \"Noto Serif JP\",\n"
    "  \"IPAexMincho\", \"IPAMincho\", \"MS Mincho\", serif; }\n"
    "rt { font-size: 0.5em; }\n"
    "</style>\n"
    "</head>\n"
    "<body>\n"
    "<div class=\"text\">";

constexpr std::string_view kPageTail = "</div>\n</body>\n</html>\n";

// `text` with HTML's <, >, & and " escaped.
std::string Escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out.append("&amp;"); break;
      case '<': out.append("&lt;"); break;
      case '>': out.append("&gt;"); break;
      case '"': out.append("&quot;"); break;
      default: out += c;
    }
  }
  return out;
}

// Four characters of the Private Use Area that the text does not hold,
// to mark the readings while the text is annotated.
std::array<std::string, 4> Markers(std::string_view text) {
  // The search starts at U+E000 and passes over what the text holds: with U+E001 in the text the
  // markers are U+E000, U+E002, U+E003 and U+E004.
  std::array<std::string, 4> markers;
  std::size_t found = 0;
  for (std::int32_t code = 0xE000; found < 4; ++code) {
    std::string marker;
    utf8::Append(marker, code);
    if (text.find(marker) == std::string_view::npos) markers[found++] = marker;
  }
  return markers;
}

}  // namespace

std::string Html_page(std::string_view text, const Csvlist& csvlist, const Reading& readmode,
                      std::string_view title) {
  return Html_page(
      text, [&](std::string_view part, const Config& markup) { return Gokana(markup, part, csvlist, readmode); },
      title);
}

std::string Html_page(std::string_view text,
                      const std::function<std::string(std::string_view, const Config&)>& annotate,
                      std::string_view title) {
  const std::array<std::string, 4> m = Markers(text);
  const std::string annotated = annotate(text, Config{m[0], m[1], m[2], m[3]});
  // The order must be that of the markers in the Config above: m[0] and m[1] enclose the reading,
  // m[2] and m[3] the word together with its reading.
  const std::string_view tags[4] = {"<rt>", "</rt>", "<ruby>", "</ruby>"};
  std::string body;
  body.reserve(annotated.size() + annotated.size() / 4);
  for (std::size_t i = 0; i < annotated.size();) {
    bool marked = false;
    for (int k = 0; k < 4 && !marked; ++k) {
      // Markers are tested before the escaping, so a tag in the body comes from a marker alone; a
      // tag written in the text itself ends up as visible characters.
      if (std::string_view(annotated).substr(i).starts_with(m[k])) {
        body.append(tags[k]);
        i += m[k].size();
        marked = true;
      }
    }
    if (marked) continue;
    const char c = annotated[i++];
    if (c == '&') {
      body.append("&amp;");
    } else if (c == '<') {
      body.append("&lt;");
    } else if (c == '>') {
      body.append("&gt;");
    } else {
      body += c;
    }
  }
  std::string page(kPageHead);
  page.append(Escaped(title)).append(kPageStyle);
  Preview_filter filter;
  // Finish() writes into page too, so it has to come after the whole body and before the tail.
  filter.Feed(body, page);
  filter.Finish(page);
  page.append(kPageTail);
  return page;
}
