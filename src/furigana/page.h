#pragma once
// The page `furigana --html` writes: the text with HTML ruby, in a size and
// a font that a browser shows readably, as a document of its own. (The
// host's preview document sets its font size to 0, as the host applies its
// own font settings.)

#include <string>
#include <string_view>

#include "sub/gcsv/gcsv.h"
#include "sub/reading.h"

// The page for `text`: readings as ruby, line breaks as <br>, tabs as four
// &nbsp; as in the preview, and the text's own <, > and & escaped. The
// page's title is `title`, escaped.
std::string Html_page(std::string_view text, const Csvlist& csvlist, const Reading& readmode,
                      std::string_view title = "furigana");
