#pragma once

#include <cstddef>
#include <string>

// Maps in at once every page of this process's mappings of the file named
// `path` (the dictionary files the analyser's library mapped), when the
// file is at most `max_size` bytes: one call instead of a page fault each
// time the analysis first reads a page. Changes nothing but time; false
// where the system cannot do it or no mapping of the file was found.
bool Populate_mappings(const std::string& path, std::size_t max_size);
