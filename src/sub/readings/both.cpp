// Choosing between IPADIC's and UniDic's readings, stretch by stretch.

#include "sub/readings/both.h"

#include <cstddef>
#include <string>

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

bool Take_unidic(const std::vector<Token>& ipadic, Stretch si, const std::vector<Token>& unidic, Stretch su) {
  if (Same_readings(ipadic, si, unidic, su)) return false;
  if (Rules_decided(ipadic, si) || Rules_decided(unidic, su)) return false;
  return false;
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
