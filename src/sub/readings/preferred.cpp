// Readings preferred to the analyser's: one lookup per token in a table
// sorted by the word, made by tools/gen_preferred.py.

#include "sub/readings/preferred.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace {

struct Preferred_entry {
  std::string_view word;
  std::string_view analyser;   // the reading it replaces; empty: none
  std::string_view preferred;  // hiragana
  std::string_view before;     // next words, separated by |; empty: any
};

#include "sub/readings/preferred_table.inc"

bool Is_listed(std::string_view list, std::string_view word) {
  while (true) {
    const std::size_t bar = list.find('|');
    if (list.substr(0, bar) == word) return true;
    if (bar == std::string_view::npos) return false;
    list.remove_prefix(bar + 1);
  }
}

}  // namespace

std::string_view Preferred_reading(std::string_view word, std::string_view reading, std::string_view next) {
  const auto* it = std::lower_bound(std::begin(kPreferredTable), std::end(kPreferredTable), word,
                                    [](const Preferred_entry& e, std::string_view w) { return e.word < w; });
  for (; it != std::end(kPreferredTable) && it->word == word; ++it) {
    if (it->analyser == reading && (it->before.empty() || (!next.empty() && Is_listed(it->before, next)))) {
      return it->preferred;
    }
  }
  return {};
}

void Read_preferred(Analyser&, std::vector<Token>& tokens) {
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const std::string_view next = i + 1 < tokens.size() ? tokens[i + 1].surface : std::string_view{};
    const std::string_view preferred = Preferred_reading(tokens[i].surface, tokens[i].reading, next);
    if (!preferred.empty()) tokens[i].reading = preferred;
  }
}
