#pragma once
// Readings for the text a reader sees in an HTML or XHTML document: the
// text of each block analysed as a whole, ruby inserted only inside text
// nodes, every other byte of the document kept as it was.

#include <functional>
#include <string>
#include <string_view>

#include "sub/gcsv/gcsv.h"
#include "sub/reading.h"

// How the readings of a document are made and marked.
struct Markup_settings {
  const Csvlist* csvlist = nullptr;  // the kanji reading table (required)
  Reading reading;                   // the mode and the known kanji
  bool parentheses = false;          // <rp>(</rp> and <rp>)</rp> around each reading
  bool strip = false;                // only remove the readings this tool inserted before
};

struct Markup_result {
  std::string document;  // the annotated document, in the charset it came in
  std::string error;     // why the document could not be read; empty when it was
};

// Annotates an HTML (`xhtml` false) or XHTML document. The ruby that an
// earlier run of this tool inserted is replaced; the publisher's ruby is
// kept. Safe to call from several threads at once.
Markup_result Annotate_markup(std::string_view document, bool xhtml, const Markup_settings& settings);
