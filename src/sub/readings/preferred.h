#pragma once
// Readings the improved mode prefers to the analyser's own for some words
// (鶏肉 とりにく, not けいにく), from tools/data/preferred.tsv.

#include <string_view>
#include <vector>

#include "sub/analysis/analyser.h"

// The preferred reading of a word the analyser read `reading` (katakana;
// empty when it gave none), before the word `next` (empty at the end of a
// chunk), in hiragana; empty when the analyser's reading stands.
std::string_view Preferred_reading(std::string_view word, std::string_view reading, std::string_view next);

// Replaces the readings of one chunk's tokens that the list prefers
// otherwise. The new readings are the list's own, valid for the program's
// life.
void Read_preferred(Analyser& t, std::vector<Token>& tokens);
