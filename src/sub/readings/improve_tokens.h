#pragma once
// The improved mode's changes to the analyser's tokens, before any word is
// aligned with its reading.

#include <vector>

#include "sub/analysis/analyser.h"

// The improved mode's changes to the tokens of one chunk: a number and its
// counter read as Japanese reads them (one token, or the counter alone
// after digits), and a kanji followed by 々 made one token read twice;
// then the numbers left over (Read_numbers).
// New readings are kept in the instance until its next chunk.
void Improve_tokens(Analyser& t, std::vector<Token>& tokens);
