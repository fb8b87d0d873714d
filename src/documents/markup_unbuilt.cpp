// A build without the HTML and XML parsers (the Windows build, for now):
// documents are refused with a message, never passed through.

#include "documents/markup.h"

Markup_result Annotate_markup(std::string_view, bool, const Markup_settings&) {
  return {{}, "HTML and XHTML support is not built into this program"};
}
