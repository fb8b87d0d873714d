// HTML and XHTML documents annotated with the built-in table. The first
// byte chooses the parser (bit 0: XHTML) and <rp> (bit 1); the rest is the
// document.
//
// Nothing of the document may be lost or changed: taking the tool's ruby
// out of the annotated document gives what taking it out of the document
// gives (twice: what the first pass leaves may form such ruby again), and
// --strip alone is exactly that first pass. A document that is refused
// (its charset, XHTML not well-formed) comes with a message and no bytes.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "check.h"
#include "documents/markup.h"
#include "documents/strip.h"
#include "sub/analysis/segmentation.h"
#include "sub/gcsv/open_csv.h"

namespace {

const Csvlist& Table() {
  static const Csvlist table = [] {
    const Dictionary_status& status = Prepare_dictionary();
    if (!status.ready) {
      std::fprintf(stderr, "markup_fuzzer: %s\n", status.message.c_str());
      std::abort();
    }
    return Make_csvlist(Open_csv().rows);
  }();
  return table;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes = Fuzz_bytes(data, size);
  if (bytes.empty()) return 0;
  const auto flags = static_cast<std::uint8_t>(bytes[0]);
  bytes.remove_prefix(1);
  const bool xhtml = (flags & 1) != 0;
  Markup_settings settings;
  settings.csvlist = &Table();
  settings.reading = Improved_reading();
  settings.parentheses = (flags & 2) != 0;

  const Markup_result annotated = Annotate_markup(bytes, xhtml, settings);
  FUZZ_CHECK(annotated.error.empty() || annotated.document.empty());
  settings.strip = true;
  const Markup_result stripped = Annotate_markup(bytes, xhtml, settings);
  if (!stripped.error.empty()) {
    FUZZ_CHECK(!annotated.error.empty());  // only the charset refuses a document before it is read
    return 0;
  }
  const std::string once = Strip_inserted_ruby(bytes);
  FUZZ_CHECK(stripped.document == once);
  if (annotated.error.empty()) FUZZ_CHECK(Strip_inserted_ruby(annotated.document) == Strip_inserted_ruby(once));
  return 0;
}
