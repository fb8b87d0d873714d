// The markup annotation's double for the tests of books: marks each
// document with the kind it was given as, and refuses one that holds
// "<broken", as a document that is not well-formed is refused; memory
// runs out on one that holds "<huge".
#include <new>

#include "documents/markup.h"

Markup_result Annotate_markup(std::string_view document, bool xhtml, const Markup_settings&) {
  if (document.find("<huge") != std::string_view::npos) throw std::bad_alloc();
  if (document.find("<broken") != std::string_view::npos) return {{}, "not well-formed (line 1)"};
  return {(xhtml ? "<!--xhtml-->" : "<!--html-->") + std::string(document), {}};
}
