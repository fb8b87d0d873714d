// Stands in for the markup annotation until it is built: the document
// comes back unchanged.
#include "documents/markup.h"

Markup_result Annotate_markup(std::string_view document, bool, const Markup_settings&) {
  return {std::string(document), {}};
}
