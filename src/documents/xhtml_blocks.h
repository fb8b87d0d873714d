#pragma once
// The blocks of text a reader sees in an XHTML document, as an XML parser
// (expat) reads it, with each run's place in the source.

#include <string>
#include <string_view>
#include <vector>

#include "documents/text_runs.h"

struct Xhtml_blocks {
  std::vector<Text_block> blocks;
  std::string error;  // where and why the document is not well-formed; empty when it is
};

// The blocks of `document` (UTF-8, whatever its declaration says).
Xhtml_blocks Read_xhtml_blocks(std::string_view document);
