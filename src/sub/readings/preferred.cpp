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

namespace {

// The feature of a word made here from the analyser's pieces.
constexpr std::string_view kWordFeature = "名詞,一般,*,*,*,*,*";

// The most tokens a listed word spans (百均: 百 and the name 均).
constexpr std::size_t kMostPieces = 3;

bool Adjacent(const Token& first, const Token& second) {
  return first.surface.data() + first.surface.size() == second.surface.data();
}

}  // namespace

void Read_preferred(Analyser&, std::vector<Token>& tokens) {
  std::vector<Token> out;
  out.reserve(tokens.size());
  for (std::size_t i = 0; i < tokens.size();) {
    // A listed word that the analyser cut into pieces, read as their
    // readings joined: the pieces become one word.
    // A word of the user's is no piece of one.
    bool joined = false;
    std::string readings(tokens[i].reading);
    for (std::size_t end = i + 1; end < tokens.size() && end < i + kMostPieces && !joined; ++end) {
      if (!Adjacent(tokens[end - 1], tokens[end]) || tokens[end].reading.empty() ||
          tokens[i].kind == Token_kind::user_word || tokens[end].kind == Token_kind::user_word) {
        break;
      }
      readings += tokens[end].reading;
      const std::string_view word(tokens[i].surface.data(), static_cast<std::size_t>(tokens[end].surface.data() +
                                                                                    tokens[end].surface.size() -
                                                                                    tokens[i].surface.data()));
      const std::string_view next = end + 1 < tokens.size() ? tokens[end + 1].surface : std::string_view{};
      const std::string_view preferred = Preferred_reading(word, readings, next);
      if (!preferred.empty()) {
        out.push_back({word, preferred, Token_kind::other, kWordFeature});
        i = end + 1;
        joined = true;
      }
    }
    if (joined) continue;
    Token token = tokens[i];
    const std::string_view next = i + 1 < tokens.size() ? tokens[i + 1].surface : std::string_view{};
    const std::string_view preferred = Preferred_reading(token.surface, token.reading, next);
    if (!preferred.empty()) token.reading = preferred;
    out.push_back(token);
    ++i;
  }
  tokens.swap(out);
}
