#pragma once
// Questions a rule asks about the rest of a clause or sentence ("does an
// honorific verb come before the clause ends?"), answered for every token
// of a chunk by one pass over it, made the first time the rule asks. A
// chunk with a thousand such words then costs one pass, not a thousand
// walks to the end of its clause.

#include <cstddef>
#include <vector>

#include "sub/analysis/analyser.h"

// For one pair of tests, `stop` (where the clause or sentence ends) and
// `hit` (what the rule looks for): the nearest token after and before each
// token where either holds.
struct Nearest {
  bool made = false;
  std::vector<std::size_t> after;   // at or after k; tokens.size() when none
  std::vector<std::size_t> before;  // at or before k, plus one; 0 when none
  std::vector<char> stops;          // stop held at k
};

template <class Stop, class Hit>
void Make_nearest(Nearest& nearest, const std::vector<Token>& tokens, Stop stop, Hit hit) {
  const std::size_t n = tokens.size();
  nearest.after.assign(n + 1, n);
  nearest.before.assign(n + 1, 0);
  nearest.stops.assign(n, 0);
  std::vector<char> either(n, 0);
  for (std::size_t k = 0; k < n; ++k) {
    nearest.stops[k] = stop(k) ? 1 : 0;
    either[k] = nearest.stops[k] != 0 || hit(k);
  }
  for (std::size_t k = n; k-- > 0;) nearest.after[k] = either[k] ? k : nearest.after[k + 1];
  for (std::size_t k = 0; k < n; ++k) nearest.before[k + 1] = either[k] ? k + 1 : nearest.before[k];
  nearest.made = true;
}

// Whether `hit` holds at a token from `from` on, before the first token
// where `stop` holds (which ends the search, whatever `hit` says of it).
template <class Stop, class Hit>
bool Hit_ahead(Nearest& nearest, const std::vector<Token>& tokens, std::size_t from, Stop stop, Hit hit) {
  if (!nearest.made) Make_nearest(nearest, tokens, stop, hit);
  if (from >= tokens.size()) return false;
  const std::size_t k = nearest.after[from];
  return k < tokens.size() && nearest.stops[k] == 0;
}

// Whether `hit` holds at a token before `end` (searched backwards from
// end - 1), after the last token before it where `stop` holds.
template <class Stop, class Hit>
bool Hit_behind(Nearest& nearest, const std::vector<Token>& tokens, std::size_t end, Stop stop, Hit hit) {
  if (!nearest.made) Make_nearest(nearest, tokens, stop, hit);
  if (end > tokens.size()) end = tokens.size();
  const std::size_t k = nearest.before[end];
  return k != 0 && nearest.stops[k - 1] == 0;
}
