// Until the EPUB reader is built in: no bytes are taken for a book, and a
// book asked for is refused.

#include "documents/epub.h"

bool Looks_like_epub(std::string_view) { return false; }

Epub_result Annotate_epub(std::string_view, const Markup_settings&) {
  return {{}, "EPUB support is not built"};
}
