#include "furigana/pieces.h"

#include <algorithm>
#include <utility>

#include "sub/analysis/jobs.h"

namespace {

// The chunk ends of the line being cut, from where they were asked first,
// walked in order: a long line's are found once for all its pieces.
struct Line_walk {
  std::vector<std::size_t> ends;  // in the text
  std::size_t next = 0;
};

// The end of the chunk that starts at `at`.
std::size_t Next_chunk_end(std::string_view text, std::size_t at, Line_walk& walk, const Line_chunk_ends& chunk_ends) {
  if (walk.next == 0 || walk.next >= walk.ends.size() || walk.ends[walk.next - 1] != at) {
    const std::size_t lf = text.find('\n', at);
    const std::size_t line_end = lf == std::string_view::npos ? text.size() : lf + 1;
    walk.ends = chunk_ends(text.substr(at, line_end - at));
    for (std::size_t& end : walk.ends) end += at;
    walk.next = 0;
  }
  return walk.ends[walk.next++];
}

}  // namespace

std::vector<std::pair<std::size_t, std::size_t>> Plan_pieces(std::string_view text, const Line_chunk_ends& chunk_ends,
                                                             std::size_t size) {
  std::vector<std::pair<std::size_t, std::size_t>> pieces;
  const unsigned threads = Jobs();
  Line_walk walk;
  std::size_t begin = 0;
  while (begin < text.size()) {
    // Toward the end the pieces get smaller, so that the threads run out
    // of work at about the same moment instead of one finishing a whole
    // piece alone.
    const std::size_t want =
        threads > 1 ? std::clamp((text.size() - begin) / (2 * threads), std::min(kLastPieceSize, size), size) : size;
    std::size_t end = text.size();
    if (text.size() - begin > want) {
      // The first LF past the piece's size ends it; within a longer line,
      // its chunks are walked.
      const std::size_t lf = text.find('\n', begin + want - 1);
      if (lf != std::string_view::npos && lf - begin < 2 * want) {
        end = lf + 1;
      } else {
        end = begin;
        while (end < text.size() && end - begin < want) end = Next_chunk_end(text, end, walk, chunk_ends);
      }
    }
    pieces.emplace_back(begin, end);
    begin = end;
  }
  return pieces;
}

bool Annotate_pieces(std::string_view text, const std::function<std::string(std::string_view)>& annotate,
                     const Line_chunk_ends& chunk_ends, const std::function<bool(std::string&&, std::size_t)>& deliver) {
  const std::vector<std::pair<std::size_t, std::size_t>> pieces = Plan_pieces(text, chunk_ends);
  // At most 2 × Jobs() of them hold an annotation at a time: a slow piece
  // holds the threads back (Run_tasks_in_order).
  std::vector<std::string> done(pieces.size());
  return Run_tasks_in_order(
      pieces.size(),
      [&](std::size_t k) {
        const auto [begin, end] = pieces[k];
        done[k] = annotate(text.substr(begin, end - begin));
      },
      [&](std::size_t k) { return deliver(std::exchange(done[k], std::string()), pieces[k].second); });
}
