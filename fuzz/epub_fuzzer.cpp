// Books on any bytes: Annotate_epub never crashes or hangs, and gives
// either a book or an error, never both; a book it writes begins as an
// EPUB does and reads again as a book.

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "check.h"
#include "documents/epub.h"
#include "sub/analysis/segmentation.h"
#include "sub/gcsv/open_csv.h"

namespace {

const Csvlist& Table() {
  static const Csvlist table = [] {
    const Dictionary_status& status = Prepare_dictionary();
    if (!status.ready) {
      std::fprintf(stderr, "epub_fuzzer: %s\n", status.message.c_str());
      std::abort();
    }
    return Make_csvlist(Open_csv().rows);
  }();
  return table;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Markup_settings settings;
  settings.csvlist = &Table();
  settings.reading = Improved_reading();
  const Epub_result result = Annotate_epub(Fuzz_bytes(data, size), settings);
  FUZZ_CHECK(result.book.empty() != result.error.empty());
  if (!result.book.empty()) {
    FUZZ_CHECK(Looks_like_epub(result.book));
    FUZZ_CHECK(Annotate_epub(result.book, settings).error.empty());
  }
  return 0;
}
