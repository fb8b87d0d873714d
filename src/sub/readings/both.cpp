// Choosing between IPADIC's and UniDic's readings, stretch by stretch.

#include "sub/readings/both.h"

#include <cstddef>
#include <string>

#include "sub/readings/script.h"
#include "text/utf8.h"

namespace {

// The tokens [from, to) of one list, that make one stretch.
struct Stretch {
  std::size_t from = 0;
  std::size_t to = 0;
};

bool Same_readings(const std::vector<Token>& a, Stretch sa, const std::vector<Token>& b, Stretch sb) {
  std::string ra, rb;
  for (std::size_t i = sa.from; i < sa.to; ++i) ra.append(a[i].reading);
  for (std::size_t i = sb.from; i < sb.to; ++i) rb.append(b[i].reading);
  return ra == rb;
}

// Whether the improved rules made or read the stretch as a whole: numbers
// and counters, the user's words, tokens joined by the rules.
bool Rules_decided(const std::vector<Token>& tokens, Stretch s) {
  for (std::size_t i = s.from; i < s.to; ++i) {
    if (tokens[i].kind != Token_kind::other || tokens[i].feature.empty()) return true;
  }
  return false;
}

// Whether an improved rule changed the analyser's reading of a token of
// the stretch (a preferred reading, a reading by context, a compound's
// join).
bool Rules_changed(const std::vector<Token>& tokens, Stretch s) {
  for (std::size_t i = s.from; i < s.to; ++i) {
    const std::string_view own = Feature_field(tokens[i].feature, 7);
    if (KatakanaToHiragana(own) != KatakanaToHiragana(tokens[i].reading)) return true;
  }
  return false;
}

bool Has_kanji(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const utf8::Char c = utf8::Decode(s, i);
    if (IsKanji(c.code)) return true;
    i += c.length;
  }
  return false;
}

// A word of kanji the dictionary gave no reading (one the improved rules
// may have guessed since, from its kanji: the other dictionary knows it).
bool Unread(const std::vector<Token>& tokens, Stretch s) {
  for (std::size_t i = s.from; i < s.to; ++i) {
    const Token& token = tokens[i];
    const bool unknown = token.reading.empty() || (!token.feature.empty() && Feature_field(token.feature, 7).empty());
    if (unknown && Has_kanji(token.surface)) return true;
  }
  return false;
}

// UniDic's tokens where the evidence is for them. The two agree on most
// words; where they do not, IPADIC's readings stand when the improved
// rules made or changed them (numbers and counters, the user's words,
// preferred readings, readings by context, the joins of compounds), and
// UniDic's where IPADIC has no reading for a word of kanji, or cuts into
// pieces what UniDic reads as fewer words: UniDic's far larger lexicon
// knows the word (on the ROHAN sentences 1-2400 these choices put right
// 55 more words than IPADIC alone, and taking UniDic's elsewhere too puts
// right fewer than it puts wrong).
bool Take_unidic(const std::vector<Token>& ipadic, Stretch si, const std::vector<Token>& unidic, Stretch su) {
  if (Same_readings(ipadic, si, unidic, su)) return false;
  if (Rules_decided(ipadic, si) || Rules_decided(unidic, su)) return false;
  if (Unread(unidic, su)) return false;
  if (Unread(ipadic, si)) return true;
  if (Rules_changed(ipadic, si)) return false;
  return su.to - su.from < si.to - si.from;
}

}  // namespace

void Choose_tokens(const std::vector<Token>& ipadic, const std::vector<Token>& unidic, std::vector<Token>& chosen) {
  chosen.clear();
  if (ipadic.empty() || unidic.empty()) {
    chosen = ipadic.empty() ? unidic : ipadic;
    return;
  }
  const char* const base = ipadic.front().surface.data();
  auto end_of = [&](const Token& t) { return static_cast<std::size_t>(t.surface.data() + t.surface.size() - base); };
  std::size_t i = 0, u = 0;
  while (i < ipadic.size() && u < unidic.size()) {
    Stretch si{i, i + 1}, su{u, u + 1};
    std::size_t ei = end_of(ipadic[i]), eu = end_of(unidic[u]);
    while (ei != eu) {
      if (ei < eu) {
        if (si.to == ipadic.size()) break;
        ei = end_of(ipadic[si.to++]);
      } else {
        if (su.to == unidic.size()) break;
        eu = end_of(unidic[su.to++]);
      }
    }
    const bool unidic_side = ei == eu && Take_unidic(ipadic, si, unidic, su);
    const std::vector<Token>& from = unidic_side ? unidic : ipadic;
    const Stretch s = unidic_side ? su : si;
    for (std::size_t k = s.from; k < s.to; ++k) chosen.push_back(from[k]);
    i = si.to;
    u = su.to;
  }
}
