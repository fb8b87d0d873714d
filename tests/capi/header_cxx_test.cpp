// furigana.h compiles as C++ too, its functions callable without a cast.
#include "furigana.h"

#include <cstdio>
#include <cstring>
#include <string>

// Opens an annotator, annotates one word through std::string's pointer and size, and exits 1 if
// the open fails or the result differs.
int main() {
  furigana_options options;
  furigana_options_init(&options);
  options.format = "parens";
  furigana_annotator* annotator = nullptr;
  if (furigana_open(&options, &annotator) != FURIGANA_OK) return 1;
  const std::string text = "漢字";
  char* out = nullptr;
  std::size_t len = 0;
  const int status = furigana_annotate(annotator, text.data(), text.size(), &out, &len);
  // The status is tested first, so no string is built from out after a failed call.
  const bool ok = status == FURIGANA_OK && std::string(out, len) == "漢字(かんじ)";
  if (!ok) std::fprintf(stderr, "got %s\n", out ? out : "(null)");
  furigana_free(out);
  furigana_close(annotator);
  return ok ? 0 : 1;
}
