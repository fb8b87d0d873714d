// Readings preferred to the analyser's: one lookup per token in a table
// sorted by the word, made by tools/gen_preferred.py.

#include "sub/readings/preferred.h"
#include "sub/readings/word_index.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <span>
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

// The entries of `word`, in the table's order; empty when none.
std::span<const Preferred_entry> Entries(std::string_view word) {
  static const Word_index<Preferred_entry> index = Make_word_index(
      std::span<const Preferred_entry>(kPreferredTable), [](const Preferred_entry& e) { return e.word; });
  return Rows_of(index, word);
}

// Whether the entry's condition on the next word holds.
bool Holds_before(const Preferred_entry& e, std::string_view next) {
  return e.before.empty() || (!next.empty() && Is_listed(e.before, next));
}

// Whether the token's reading is the entry's analyser reading: in katakana
// as the analyser gives it, or in hiragana where an earlier step chose it
// among the dictionary's entries (UniDic's 免れる マヌガレル, read
// まぬかれる by the list's readings).
bool Same_reading(std::string_view analyser, std::string_view reading) {
  return analyser == reading || (!reading.empty() && KatakanaToHiragana(analyser) == reading);
}

}  // namespace

std::string_view Preferred_reading(std::string_view word, std::string_view reading, std::string_view next) {
  for (const Preferred_entry& e : Entries(word)) {
    if (Same_reading(e.analyser, reading) && Holds_before(e, next)) return e.preferred;
  }
  return {};
}

namespace {

// The reading of an inflected form of the entry's word, read `reading` by
// the analyser; nothing when the entry does not apply to it.
std::optional<std::string> Preferred_inflected(const Preferred_entry& e, std::string_view reading,
                                               std::string_view next) {
  if (!Holds_before(e, next)) return std::nullopt;
  const std::string_view base_reading = e.analyser, preferred = e.preferred;
  // The stem is the base form's reading less its last kana (イガム: イガ,
  // テナヅケル: テナヅケ); an inflected form keeps it and changes the rest.
  constexpr std::size_t kKana = 3;  // bytes of one kana in UTF-8
  if (base_reading.size() < 2 * kKana || preferred.size() < 2 * kKana) return std::nullopt;
  const std::string_view stem = base_reading.substr(0, base_reading.size() - kKana);
  if (!reading.starts_with(stem) && !reading.starts_with(KatakanaToHiragana(stem))) return std::nullopt;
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
    const std::string_view base = Token_field(token, 6);
    if (base.empty() || base == token.surface || token.reading.empty()) continue;
    for (const Preferred_entry& e : Entries(base)) {
      if (auto reading = Preferred_inflected(e, token.reading, next)) {
        token.reading = t.unquoted.emplace_back(std::move(*reading));
        break;
      }
    }
  }
}
