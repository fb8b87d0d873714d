#pragma once
// The blocks of text a reader sees in an HTML document, as an HTML5
// parser (gumbo) builds the page, with each run's place in the source.

#include <string_view>
#include <vector>

#include "documents/text_runs.h"

// Whether this program has the HTML5 parser (the Windows build may not).
bool Html_parser_built();

// The blocks of `document` (UTF-8). Never fails: HTML5 reads any bytes.
// Without the parser: none.
std::vector<Text_block> Html_blocks(std::string_view document);
