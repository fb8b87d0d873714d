// Cutting a whole text into tokens that outlive the analyser's lattice:
// lengths in the pieces, readings copied into the segmentation, each
// distinct reading once.

#include "sub/kana/segmentation.h"

#include <unordered_map>

#include "sub/kana/analyser.h"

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

Segmentation Segment(std::string_view text, const Reading& readmode) {
  Segmentation seg;
  Analyser t = Make_analyser();
  if (!t.tagger) return seg;
  seg.ready = true;
  Reading_store store{seg.readings, {}};
  std::vector<Token> tokens;
  for (std::size_t begin = 0; begin < text.size();) {
    const std::size_t end = Chunk_end(text, begin);
    Analyse_chunk(t, text.substr(begin, end - begin), tokens);
    if (readmode.Mode == Reading_mode::improved) Improve_tokens(t, tokens);
    for (const Token& token : tokens) {
      seg.pieces.push_back({store.Number(token.reading) << 16 | static_cast<std::uint64_t>(token.surface.size() - 1)});
    }
    begin = end;
  }
  return seg;
}
