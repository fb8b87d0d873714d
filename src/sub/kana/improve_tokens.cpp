// The improved mode's changes to a chunk's tokens, made before any token
// is written: numbers with their counters, and the iteration mark.

#include <string>
#include <string_view>
#include <vector>

#include "sub/kana/analyser.h"
#include "sub/kana/counters.h"
#include "sub/kana/kana.h"
#include "sub/kana/utf8.h"

namespace {

bool Is_single_kanji(std::string_view s) {
  if (s.empty()) return false;
  const utf8::Char c = utf8::Decode(s, 0);
  return c.length == s.size() && c.code != utf8::kInvalid && IsKanji(c.code);
}

bool Is_digits(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const utf8::Char c = utf8::Decode(s, i);
    if (!((c.code >= '0' && c.code <= '9') || (c.code >= 0xFF10 && c.code <= 0xFF19))) return false;
    i += c.length;
  }
  return !s.empty();
}

// Counters that IPADIC does not mark as counters after a number.
bool Is_counter(const Token& token) {
  return token.kind == Token_kind::counter || token.surface == "月";
}

bool Is_number(const Token& token) { return token.kind == Token_kind::number || token.surface == "何"; }

// The view that covers a token and the ones after it up to `last`, all
// pieces of one chunk.
std::string_view Span(const Token& first, const Token& last) {
  return {first.surface.data(), static_cast<std::size_t>(last.surface.data() + last.surface.size() -
                                                         first.surface.data())};
}

}  // namespace

void Improve_tokens(Analyser& t, std::vector<Token>& tokens) {
  std::vector<Token> out;
  out.reserve(tokens.size());
  bool after_month = false;  // the last token made was a month: a number and 月
  for (std::size_t i = 0; i < tokens.size();) {
    // A number and its counter.
    if (Is_number(tokens[i])) {
      std::size_t end = i;
      while (end < tokens.size() && Is_number(tokens[end])) ++end;
      // 分 before の is a fraction (三分の一), not minutes.
      const bool fraction = end + 1 < tokens.size() && tokens[end].surface == "分" && tokens[end + 1].surface == "の";
      if (end < tokens.size() && Is_counter(tokens[end]) && !fraction) {
        const Token& counter = tokens[end];
        const std::string_view number = Span(tokens[i], tokens[end - 1]);
        if (const std::optional<Counter_read> read = Counter_reading(number, counter.surface, after_month)) {
          after_month = counter.surface == "月";
          if (Is_digits(number)) {
            // Digits take no reading; the counter shows its own part.
            out.insert(out.end(), tokens.begin() + static_cast<std::ptrdiff_t>(i),
                       tokens.begin() + static_cast<std::ptrdiff_t>(end));
            const std::string& part = read->counter.empty() ? read->whole : read->counter;
            out.push_back({counter.surface, t.unquoted.emplace_back(part), Token_kind::other});
          } else {
            out.push_back({Span(tokens[i], counter), t.unquoted.emplace_back(read->whole), Token_kind::other});
          }
          i = end + 1;
          continue;
        }
      }
    }
    after_month = false;
    // A kanji repeated by 々: both read as the kanji twice.
    if (i + 1 < tokens.size() && tokens[i + 1].surface == "々" && Is_single_kanji(tokens[i].surface) &&
        !tokens[i].reading.empty()) {
      const std::string twice = std::string(tokens[i].reading) + std::string(tokens[i].reading);
      out.push_back({Span(tokens[i], tokens[i + 1]), t.unquoted.emplace_back(twice), Token_kind::other});
      i += 2;
      continue;
    }
    out.push_back(tokens[i]);
    ++i;
  }
  tokens.swap(out);
}
