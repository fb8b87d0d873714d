// Readings of words next to other words: a decision list for each word,
// most specific rule first, generated from the rules in tools/data/.

#include "sub/readings/context.h"
#include "sub/readings/word_index.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "sub/readings/script.h"
#include "text/utf8.h"

namespace {

// One rule. Each condition is empty (anything) or alternatives separated
// by "|": a surface ("の"), a surface's start ("曲がっ*"), a base form
// ("=する"), the start of a part of speech ("@名詞"), "%katakana" for a word
// written in katakana (ハワイ), or "^"/"$" for no word there; a leading "!"
// negates the whole condition. The ending holds when
// the sentence, from the word on, ends with one of its texts ("ます|です").
struct Context_rule {
  std::string_view word;     // the token's base form
  std::string_view reading;  // the reading of its kanji, hiragana
  std::string_view pos;      // the start of its part of speech
  std::string_view before2, before1, after1, after2, after3;
  std::string_view ending;
};

#include "sub/readings/context_table.inc"

bool Is_blank(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const utf8::Char c = utf8::Decode(s, i);
    if (c.code != ' ' && c.code != '\t' && c.code != '\r' && c.code != '\n' && c.code != 0x3000) return false;
    i += c.length;
  }
  return true;
}

bool Is_kana(std::int32_t c) { return c >= 0x3041 && c <= 0x309F; }

// A word split around its first run of characters that are not kana:
// この|間|, |止|め, |注|ぎ込む.
struct Parts {
  std::string_view before, run, after;
};

std::optional<Parts> Split(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && Is_kana(utf8::Decode(s, i).code)) i += utf8::Decode(s, i).length;
  const std::size_t start = i;
  while (i < s.size() && !Is_kana(utf8::Decode(s, i).code)) i += utf8::Decode(s, i).length;
  if (i == start) return std::nullopt;
  return Parts{s.substr(0, start), s.substr(start, i - start), s.substr(i)};
}

bool All_kana(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const utf8::Char c = utf8::Decode(s, i);
    if (!Is_kana(c.code)) return false;
    i += c.length;
  }
  return true;
}

// The reading with the part that belongs to the word's first run of kanji
// replaced: the kana written before the run start the reading; after the
// run, the reading goes on from the first kana written after it (or is
// that kana when only kana follow). Nothing when the reading does not fit.
std::optional<std::string> Replaced(const Parts& parts, std::string_view reading, std::string_view run_reading) {
  if (!reading.starts_with(parts.before)) return std::nullopt;
  const std::string_view rest = reading.substr(parts.before.size());
  std::string out(parts.before);
  out += run_reading;
  if (parts.after.empty()) {
    if (rest.empty()) return std::nullopt;
  } else if (All_kana(parts.after)) {
    if (rest.size() <= parts.after.size() || !rest.ends_with(parts.after)) return std::nullopt;
    out += parts.after;
  } else {
    if (rest.empty()) return std::nullopt;
    const std::string_view kana = parts.after.substr(0, utf8::Decode(parts.after, 0).length);
    const std::size_t at = rest.find(kana, utf8::Decode(rest, 0).length);
    if (at == std::string_view::npos) return std::nullopt;
    out += rest.substr(at);
  }
  return out;
}

bool Alternative_holds(std::string_view alt, const Token* token) {
  if (token == nullptr) return alt == "^" || alt == "$";
  if (alt == "^" || alt == "$") return false;
  if (alt == "%katakana") return Is_katakana_word(token->surface);
  if (alt.starts_with('=')) return !token->feature.empty() && Token_field(*token, 6) == alt.substr(1);
  if (alt.starts_with('@')) return token->feature.starts_with(alt.substr(1));
  if (alt.ends_with('*')) return token->surface.starts_with(alt.substr(0, alt.size() - 1));
  return token->surface == alt;
}

bool Condition_holds(std::string_view condition, const Token* token) {
  if (condition.empty()) return true;
  const bool negate = condition.starts_with('!');
  if (negate) condition.remove_prefix(1);
  bool hit = false;
  while (!hit) {
    const std::size_t bar = condition.find('|');
    hit = Alternative_holds(condition.substr(0, bar), token);
    if (bar == std::string_view::npos) break;
    condition.remove_prefix(bar + 1);
  }
  return hit != negate;
}

bool Ending_holds(std::string_view condition, std::string_view ending) {
  const bool negate = condition.starts_with('!');
  if (negate) condition.remove_prefix(1);
  bool hit = false;
  while (!hit) {
    const std::size_t bar = condition.find('|');
    hit = ending.ends_with(condition.substr(0, bar));
    if (bar == std::string_view::npos) break;
    condition.remove_prefix(bar + 1);
  }
  return hit != negate;
}

bool Ends_sentence(std::string_view s) {
  return s == "。" || s == "！" || s == "？" || s == "!" || s == "?" || s == "．";
}

bool Opens_quote(std::string_view s) { return s == "「" || s == "『" || s == "（" || s == "(" || s == "【"; }

bool Closes_quote(std::string_view s) { return s == "」" || s == "』" || s == "）" || s == ")" || s == "】"; }

bool Is_mark(const Token& token) { return token.feature.starts_with("記号"); }

// Where the sentence of each word ends, found for the whole chunk in one
// pass the first time a rule asks: the mark that ends it (。！？, or the
// bracket that closes the quote it stands in) or the chunk's end, a quote
// inside it passed over, the marks at its end (」！) left out.
struct Sentence_ends {
  bool made = false;
  std::vector<std::size_t> end;         // for each word, one past the sentence's last
  std::vector<std::size_t> marks_from;  // for each place, the start of the run of marks that ends there
};

void Make_sentence_ends(Sentence_ends& ends, const std::vector<Token*>& words) {
  const std::size_t n = words.size();
  // A sentence from words[k] ends at the first bracket that closes, or the
  // first mark that ends a sentence, where as many quotes have opened as
  // closed since k: the same count of open quotes before both.
  std::vector<std::ptrdiff_t> open(n + 1, 0);
  for (std::size_t q = 0; q < n; ++q) {
    const std::string_view s = words[q]->surface;
    open[q + 1] = open[q] + (Opens_quote(s) ? 1 : 0) - (Closes_quote(s) ? 1 : 0);
  }
  const auto offset = static_cast<std::ptrdiff_t>(n);
  std::vector<std::size_t> next_at(2 * n + 1, n);  // by count of open quotes, the nearest end from here on
  ends.end.assign(n, n);
  for (std::size_t q = n; q-- > 0;) {
    const std::string_view s = words[q]->surface;
    const auto at = static_cast<std::size_t>(open[q] + offset);
    if (Closes_quote(s) || Ends_sentence(s)) next_at[at] = q;
    ends.end[q] = next_at[at];
  }
  ends.marks_from.assign(n + 1, 0);
  for (std::size_t e = 1; e <= n; ++e) ends.marks_from[e] = Is_mark(*words[e - 1]) ? ends.marks_from[e - 1] : e;
  ends.made = true;
}

std::string_view Sentence_ending(const std::vector<Token*>& words, std::size_t k, Sentence_ends& ends) {
  if (!ends.made) Make_sentence_ends(ends, words);
  const std::size_t end = std::max(k + 1, ends.marks_from[ends.end[k]]);
  const char* from = words[k]->surface.data();
  const std::string_view& last = words[end - 1]->surface;
  return std::string_view(from, static_cast<std::size_t>(last.data() + last.size() - from));
}

}  // namespace

namespace {

std::span<const Context_rule> Rules_of(std::string_view base_form) {
  static const Word_index<Context_rule> index =
      Make_word_index(std::span<const Context_rule>(kContextRules), [](const Context_rule& r) { return r.word; });
  return Rows_of(index, base_form);
}

}  // namespace

bool Has_context_rules(std::string_view base_form) { return !Rules_of(base_form).empty(); }

void Read_in_context(Analyser& t, std::vector<Token>& tokens) {
  // The words of the chunk, blanks left out: a rule's neighbours are words.
  std::vector<Token*> words;
  for (Token& token : tokens) {
    if (!Is_blank(token.surface)) words.push_back(&token);
  }
  const auto at = [&](std::size_t k, int offset) -> const Token* {
    const std::ptrdiff_t i = static_cast<std::ptrdiff_t>(k) + offset;
    return i >= 0 && i < static_cast<std::ptrdiff_t>(words.size()) ? words[static_cast<std::size_t>(i)] : nullptr;
  };
  Sentence_ends ends;
  for (std::size_t k = 0; k < words.size(); ++k) {
    Token& token = *words[k];
    if (token.feature.empty() || token.reading.empty()) continue;
    const std::string_view base = Token_field(token, 6);
    const std::span<const Context_rule> rules = Rules_of(base);
    if (rules.empty()) continue;
    const Context_rule* first = rules.data();
    const Context_rule* last = rules.data() + rules.size();
    const std::optional<Parts> parts = Split(token.surface);
    const std::optional<Parts> word_parts = Split(base);
    if (!parts || !word_parts || parts->run != word_parts->run) continue;
    for (const Context_rule* rule = first; rule != last; ++rule) {
      if (!token.feature.starts_with(rule->pos) || !Condition_holds(rule->before2, at(k, -2)) ||
          !Condition_holds(rule->before1, at(k, -1)) || !Condition_holds(rule->after1, at(k, 1)) ||
          !Condition_holds(rule->after2, at(k, 2)) || !Condition_holds(rule->after3, at(k, 3)) ||
          (!rule->ending.empty() && !Ending_holds(rule->ending, Sentence_ending(words, k, ends)))) {
        continue;
      }
      if (std::optional<std::string> reading = Replaced(*parts, KatakanaToHiragana(token.reading), rule->reading)) {
        token.reading = t.unquoted.emplace_back(std::move(*reading));
      }
      break;
    }
  }
}
