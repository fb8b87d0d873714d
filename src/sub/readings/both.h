#pragma once
// The readings of one chunk from both dictionaries at once: IPADIC's
// tokens and UniDic's, each changed by the improved rules, made one list.

#include <vector>

#include "sub/analysis/analyser.h"

// `chosen` becomes the tokens of the chunk that `ipadic` and `unidic` cut
// (both lists join to exactly the chunk): stretch by stretch, where the
// two lists' word boundaries coincide, the tokens of one of them.
void Choose_tokens(const std::vector<Token>& ipadic, const std::vector<Token>& unidic, std::vector<Token>& chosen);
