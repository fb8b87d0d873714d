#pragma once
// The reading annotation engine: script classes, kana folding, the
// per-kanji sharing of a word's reading, and the annotation pass.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sub/config.h"
#include "sub/gcsv/gcsv.h"
#include "sub/reading.h"

// Script membership of a code point (Unicode 15.0.0 Script property).
bool IsKanji(std::int32_t r);
bool IsKatakana(std::int32_t r);
bool IsHiragana(std::int32_t r);

// Shifts every Katakana-script code point down by 0x60 (カ to か); a byte
// that is not valid UTF-8 becomes U+FFFD.
std::string KatakanaToHiragana(std::string_view str);

// Class of the first character of mozi: 2 kanji, 1 katakana, 0 otherwise.
int Disstring(std::string_view mozi);

// The per-character list (each kanji replaced by "2") and the word class:
// 0 no kanji and no katakana, 2 every character a kanji, 1 otherwise.
std::pair<std::vector<std::string>, int> Divtango(std::string_view tango);

// Makes the first voiced kana of a fixed search order plain (が to か).
std::string ubunkai(std::string_view ina);

// The output of one word of class 1: every character copied, every kanji
// given its own share of the word's reading `features`.
std::string mixed_token(std::string_view surface, const std::vector<std::string>& ptoken,
                        std::string features, const Config& Cnfdata, const Csvlist& csvlist,
                        const Reading& readmode = {});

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

// Appends to `out` the output of one token: the surface alone, or with its
// reading (katakana as the analyser gives it; empty when there is none)
// behind it or shared out among its kanji, wrapped in the group marks when
// it holds a reading mark but no group mark. In the improved mode a word
// that the kana anchors fit is shared out by Anchored_token.
void Append_token_output(std::string_view surface, std::string_view reading, const Config& Cnfdata,
                         const Csvlist& csvlist, std::string& out, const Reading& readmode = {});

struct Segmentation;
struct Segment_part;

// The token outputs of one part of a segmentation, one call of `out` each,
// in order; the part's text itself when it has no pieces.
void Each_part_output(std::string_view text, const Segment_part& part, const Config& Cnfdata,
                      const Csvlist& csvlist, const std::function<void(std::string_view)>& out,
                      const Reading& readmode = {});

// The token outputs of `text`, segmented beforehand, part by part. The
// segmentation must have been made for the same reading mode.
void Each_token_output(std::string_view text, const Segmentation& seg, const Config& Cnfdata,
                       const Csvlist& csvlist, const std::function<void(std::string_view)>& out,
                       const Reading& readmode = {});

// The annotation pass: `token` with a reading after every word that holds
// kanji, marked up with Cnfdata. Never fails; when the analyser's
// dictionary cannot be loaded the text comes back unchanged. `readmode`
// chooses the standard or the improved readings.
std::string Gokana(const Config& Cnfdata, std::string_view token, const Csvlist& csvlist,
                   const Reading& readmode = {});
