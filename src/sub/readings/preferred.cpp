// Readings preferred to the analyser's: one lookup per token in a table
// sorted by the word, made by tools/gen_preferred.py.

#include "sub/readings/preferred.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>

#include "sub/readings/script.h"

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

namespace {

std::optional<std::string> Preferred_inflected(std::string_view base, std::string_view base_reading,
                                               std::string_view reading, std::string_view next) {
  const std::string_view preferred = Preferred_reading(base, base_reading, next);
  if (preferred.empty()) return std::nullopt;
  // The stem is the base form's reading less its last kana (イガム: イガ,
  // テナヅケル: テナヅケ); an inflected form keeps it and changes the rest.
  constexpr std::size_t kKana = 3;  // bytes of one kana in UTF-8
  if (base_reading.size() < 2 * kKana || preferred.size() < 2 * kKana) return std::nullopt;
  const std::string_view stem = base_reading.substr(0, base_reading.size() - kKana);
  if (!reading.starts_with(stem)) return std::nullopt;
  return std::string(preferred.substr(0, preferred.size() - kKana)) +
         KatakanaToHiragana(reading.substr(stem.size()));
}

}  // namespace

void Read_preferred(Analyser& t, std::vector<Token>& tokens) {
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    Token& token = tokens[i];
    const std::string_view next = i + 1 < tokens.size() ? tokens[i + 1].surface : std::string_view{};
    const std::string_view preferred = Preferred_reading(token.surface, token.reading, next);
    if (!preferred.empty()) {
      token.reading = preferred;
      continue;
    }
    // A verb or adjective listed by its base form, met inflected (歪ま for 歪む).
    const std::string_view base = Feature_field(token.feature, 6);
    if (base.empty() || base == token.surface || token.reading.empty()) continue;
    const auto it = std::lower_bound(std::begin(kPreferredTable), std::end(kPreferredTable), base,
                                     [](const Preferred_entry& e, std::string_view w) { return e.word < w; });
    for (auto e = it; e != std::end(kPreferredTable) && e->word == base; ++e) {
      if (auto reading = Preferred_inflected(base, e->analyser, token.reading, next)) {
        token.reading = t.unquoted.emplace_back(std::move(*reading));
        break;
      }
    }
  }
}
