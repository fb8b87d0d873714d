#pragma once
// The improved reading alignment: the word's kana anchor its reading, and
// each run of kanji between them takes its part.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "sub/config.h"
#include "sub/gcsv/gcsv.h"
#include "sub/reading.h"

// The steps Anchored_token takes at most before it leaves a word to the
// standard alignment. Ordinary words take a few hundred; no place of the
// search is tried twice, so the worst words known (64 runs, a reading
// of 64 characters, kana that fit countless cuts) take under a tenth of
// it. The budget is the guard in case they ever do not.
inline constexpr std::size_t kMaxAnchoredNodes = 1000000;

// The search of Anchored_token: the steps it may take (each a place where
// it tries the cuts of a word's reading, or of a kanji run's part of it,
// or one such cut), the steps it took, and whether it ran out of them.
struct Anchored_search {
  std::size_t budget = kMaxAnchoredNodes;
  std::size_t nodes = 0;
  bool over_budget = false;
};

// The improved output of one word of class 1 whose reading `features`
// (hiragana) the word's kana fit: each run of kanji between them gets its
// part of the reading, shared out per kanji where the table makes it up
// exactly in one way. Nothing when the kana do not fit the reading, or
// when the search runs out of steps. `search`, when given, sets the budget
// and receives the steps taken.
std::optional<std::string> Anchored_token(std::string_view surface, std::string_view features,
                                          const Config& Cnfdata, const Csvlist& csvlist,
                                          const Reading& readmode = {}, Anchored_search* search = nullptr);
