// Cutting a whole text into tokens that outlive the analyser's lattice:
// lengths in the pieces, readings copied into the segmentation, each
// distinct reading once.

#include "sub/analysis/segmentation.h"

#include <unordered_map>

#include "sub/analysis/analyser.h"
#include "sub/analysis/jobs.h"

namespace {

// Every reading of the text, stored once; the index of each, plus one,
// goes into the pieces that carry it. The keys view the stored strings,
// which a deque never moves.
struct Reading_store {
  std::deque<std::string>& readings;
  std::unordered_map<std::string_view, std::uint64_t> index;

  std::uint64_t Number(std::string_view reading) {
    if (reading.empty()) return 0;
    if (const auto found = index.find(reading); found != index.end()) return found->second;
    const std::string& kept = readings.emplace_back(reading);
    const std::uint64_t number = readings.size();
    index.emplace(kept, number);
    return number;
  }
};

}  // namespace

Segmentation Unanalysed(std::string_view text) {
  Segmentation seg;
  seg.parts.push_back({0, text.size(), {}, {}});
  return seg;
}

Segmentation Segment(std::string_view text, const Reading& readmode) {
  if (!Analysis_ready(readmode)) return Unanalysed(text);
  Segmentation seg;
  seg.ready = true;
  for (const auto& [begin, end] : Plan_parts(text)) seg.parts.push_back({begin, end, {}, {}});
  Run_tasks(seg.parts.size(), [&](std::size_t k) {
    Segment_part& part = seg.parts[k];
    Reading_store store{part.readings, {}};
    // Chunks are cut in the whole text, so that they are the same whatever
    // the parts.
    Each_chunk_tokens(text, part.begin, part.end, readmode, [&](const std::vector<Token>& tokens) {
      for (const Token& token : tokens) {
        part.pieces.push_back({store.Number(token.reading) << 16 |
                               static_cast<std::uint64_t>(token.surface.size() - 1) |
                               (token.kind == Token_kind::user_word ? kPieceUserWord : 0)});
      }
    });
  });
  return seg;
}
