#include "furigana/pieces.h"

#include <algorithm>
#include <utility>

#include "sub/analysis/jobs.h"
#include "sub/analysis/segmentation.h"

std::vector<std::pair<std::size_t, std::size_t>> Plan_pieces(std::string_view text, std::size_t size) {
  std::vector<std::pair<std::size_t, std::size_t>> pieces;
  const unsigned threads = Jobs();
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
        while (end < text.size() && end - begin < want) end = Chunk_end(text, end);
      }
    }
    pieces.emplace_back(begin, end);
    begin = end;
  }
  return pieces;
}

bool Annotate_pieces(std::string_view text, const std::function<std::string(std::string_view)>& annotate,
                     const std::function<bool(std::string&&, std::size_t)>& deliver) {
  const std::vector<std::pair<std::size_t, std::size_t>> pieces = Plan_pieces(text);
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
