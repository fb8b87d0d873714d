#include "platform/mapped_files.h"

// Windows maps a file's pages in as they are read; there is nothing to
// ask for ahead.
bool Populate_mappings(const std::string&, std::size_t) { return false; }
