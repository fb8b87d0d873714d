#pragma once
// The page `furigana --html` writes: the text with HTML ruby, in a size and
// a font that a browser shows readably, as a document of its own. (The
// host's preview document sets its font size to 0, as the host applies its
// own font settings.)

#include <functional>
#include <string>
#include <string_view>

#include "sub/config.h"
#include "sub/gcsv/gcsv.h"
#include "sub/reading.h"

// The page for `text`: readings as ruby, line breaks as <br>, tabs as four
// &nbsp; as in the preview, and the text's own <, > and & escaped. The
// page's title is `title`, escaped.
std::string Html_page(std::string_view text, const Csvlist& csvlist, const Reading& readmode,
                      std::string_view title = "furigana");

// The same, with the text annotated by `annotate(text, markup)`: readings
// the text gives itself (--from) go into the page as ruby too.
std::string Html_page(std::string_view text,
                      const std::function<std::string(std::string_view, const Config&)>& annotate,
                      std::string_view title = "furigana");
