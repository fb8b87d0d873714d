#pragma once
// The improved mode's readings at the joins of a compound that the
// analyser cut into several tokens: two single kanji read as one
// Sino-Japanese word, suffixes read by what they follow, and native words
// voiced after a noun.

#include <vector>

#include "sub/analysis/analyser.h"

// Changes the readings of `tokens` (one chunk's, in order) where a
// compound's parts read alone are wrong in it: 銅坑 どうこう (not どうあな),
// 食感 しょっかん, 湯沢家 ゆざわけ, 満足気 まんぞくげ, 睡眠不足 すいみんぶそく.
// The surfaces stay as they are; new readings are kept in `t.unquoted`.
void Read_compounds(Analyser& t, std::vector<Token>& tokens);
