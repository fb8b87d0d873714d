#pragma once
// Readings of words that are written alike and read differently, decided
// by the words around them (食事の後 あと, 手術後 ご, 後に のち; 車を止める
// とめる, お止めなさい やめる), from the rules in tools/data/context.tsv
// and tools/data/context_learned.tsv. The analyser gives each such word
// one reading wherever it stands.

#include <string_view>
#include <vector>

#include "sub/analysis/analyser.h"

// True when rules of the table decide the reading of the word with this
// base form (辛い, 後, 止める): other steps leave its reading to them.
bool Has_context_rules(std::string_view base_form);

// Gives the tokens of one chunk the reading their neighbours call for: a
// token whose base form has rules, and the first of its rules (most
// specific first) that its neighbours and the end of its sentence fit
// (皆で行こうよ みんな), gets that rule's reading of its
// kanji, the kana written around them kept. Tokens no rule fits, and
// tokens made in the improved mode (no features), keep their reading. New
// readings are kept in the instance until its next chunk.
void Read_in_context(Analyser& t, std::vector<Token>& tokens);
