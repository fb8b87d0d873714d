#pragma once
// The improved mode's choice between the dictionary's readings of one word:
// where the analyser took a reading that the 2010 list of kanji for general
// use (常用漢字表) does not give, and the dictionary holds the same word
// with a reading the list gives, the word takes the list's reading.

#include <string_view>
#include <vector>

#include "sub/analysis/analyser.h"

// The list's kun readings of one kanji (a UTF-8 character), cut at the
// okurigana and separated by spaces; empty for a kanji it gives none.
std::string_view Kun_readings(std::string_view kanji);

// True when `reading` (hiragana) is made of the list's readings of the
// kanji of `surface`, the surface's kana matching themselves. `strict`
// allows the sound changes only where a word makes them (a kanji voiced
// after the word's first character, a small tsu before a kanji: 出発
// しゅっぱつ); otherwise any kanji may take them (方 がた alone). False when
// a kanji of `surface` is not in the list.
bool Is_joyo_reading(std::string_view surface, std::string_view reading, bool strict);

// Changes the readings of `tokens` (one chunk's, in order, as the analyser
// cut them, so that Entries_of finds what the dictionary holds for each)
// where the analyser read a word off the list and the dictionary has the
// same word, the same part of speech and the same conjugation read by the
// list: 隙 すき (not ひま), 主 ぬし (not あるじ), 擦り すり (not こすり). Words
// of several kanji, words the analyser read by the list, and names keep
// their readings. New readings are kept in `t.unquoted`.
void Read_joyo(Analyser& t, std::vector<Token>& tokens);
