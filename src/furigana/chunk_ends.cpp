/*
 * Lists a line's chunk ends, each chunk starting where the last ended.
 */
#include "furigana/chunk_ends.h"

std::vector<std::size_t> Analyser_chunk_ends(std::string_view line) {
  std::vector<std::size_t> ends;
  for (std::size_t at = 0; at < line.size(); at = ends.back()) ends.push_back(Chunk_end(line, at));
  return ends;
}
