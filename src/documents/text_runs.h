#pragma once
// The text a reader sees, as the parsers of HTML and XHTML find it: runs
// of text with the place of each in the document, grouped into blocks
// whose text is analysed as a whole.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct Text_run {
  std::string text;           // what the analyser reads
  std::size_t source_begin;   // the run's bytes in the document: [begin, end)
  std::size_t source_end;
  std::size_t node;           // the text node it is part of: ruby never spans two
  bool verbatim = true;       // `text` is the source's bytes: a reading may start or end inside
  bool writable = true;       // false: nothing is inserted in it or at its edges
};

// The runs of a block, in the order the reader reads them.
using Text_block = std::vector<Text_run>;

// Appends to `block` the runs of one text node whose source is `source`,
// starting at byte `offset` of the document: its plain text, and each
// character reference as a run of its own whose text is the character
// (numeric references, and amp, lt, gt, quot, apos and nbsp) or the
// reference as written (any other name). `xml`: a reference ends with ';'
// (HTML takes a numeric one without it).
void Append_text_node(std::string_view source, std::size_t offset, std::size_t node, bool xml, Text_block& block);
