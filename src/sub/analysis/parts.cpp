// Cutting a long text into parts at the ends of its chunks (which are
// analysed independently anyway), so that the parts can be done at the
// same time and their results joined in order, the same byte for byte.

#include <algorithm>

#include "sub/analysis/jobs.h"
#include "sub/analysis/segmentation.h"

std::vector<std::pair<std::size_t, std::size_t>> Plan_parts(std::string_view text) {
  const unsigned jobs = Jobs();
  if (jobs <= 1 || text.size() < kParallelMin) return {{0, text.size()}};
  // A few parts per thread, so that a thread whose parts go fast takes on
  // another's.
  const std::size_t target = std::max<std::size_t>(kMaxChunk, text.size() / (jobs * 4));
  std::vector<std::pair<std::size_t, std::size_t>> parts;
  std::size_t part_begin = 0;
  while (part_begin < text.size()) {
    // A chunk never runs past an LF, so the place after one is always the
    // end of a chunk: the first LF past the part's length ends the part.
    // Within a line longer than that, the chunks are walked.
    std::size_t end = text.size();
    if (text.size() - part_begin > target) {
      const std::size_t lf = text.find('\n', part_begin + target - 1);
      if (lf != std::string_view::npos && lf - part_begin < 2 * target) {
        end = lf + 1;
      } else {
        end = part_begin;
        while (end < text.size() && end - part_begin < target) end = Chunk_end(text, end);
      }
    }
    parts.emplace_back(part_begin, end);
    part_begin = end;
  }
  return parts;
}
