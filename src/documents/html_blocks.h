#pragma once
// The blocks of text a reader sees in an HTML document, as an HTML5
// parser (gumbo) builds the page, with each run's place in the source.

#include <string_view>
#include <vector>

#include "documents/text_runs.h"

// The blocks of `document` (UTF-8). Never fails: HTML5 reads any bytes.
std::vector<Text_block> Html_blocks(std::string_view document);
