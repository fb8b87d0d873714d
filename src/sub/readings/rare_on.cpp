// The on readings of kanji outside the Joyo list (rare_on_table.inc, made
// by tools/gen_rare_on.py from the source of IPADIC).

#include "sub/readings/rare_on.h"

#include <algorithm>
#include <iterator>

namespace {

#include "sub/readings/rare_on_table.inc"

}  // namespace

std::string_view Rare_on_of(std::string_view kanji) {
  const auto* it = std::lower_bound(std::begin(kRareOnTable), std::end(kRareOnTable), kanji,
                                    [](const Rare_on_entry& e, std::string_view k) { return e.kanji < k; });
  return it != std::end(kRareOnTable) && it->kanji == kanji ? it->reading : std::string_view();
}
