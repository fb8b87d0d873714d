// A build without gumbo (the Windows build when its source could not be
// had): Annotate_markup refuses HTML documents.

#include "documents/html_blocks.h"

bool Html_parser_built() { return false; }

std::vector<Text_block> Html_blocks(std::string_view) { return {}; }
