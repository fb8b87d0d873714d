#pragma once
// Readings of short words that the word before or after decides, where
// the analyser reads them one way everywhere: 中 (会議中 ちゅう, 世界中
// じゅう), 何 (何の なん, 何が なに), 方 (この方が ほう, ご希望の方 かた)
// and the suffix 色 (焼き色 いろ, 保護色 しょく).

#include <string_view>
#include <vector>

#include "sub/analysis/analyser.h"

// Changes the readings of 中, 何, 方 and 色 in one chunk's tokens where the
// neighbouring words settle them; 日 and 中 read as the two countries
// become one token, にっちゅう. New readings are kept in the instance.
void Read_suffixes(Analyser& t, std::vector<Token>& tokens);

// Whether `surface` is a word whose reading the rules above decide by its
// neighbours (中, 何, 何時, 方, 御, 日, 色, 町中, 村中): a reading another
// cut of the text gives it whole has not looked at them.
bool Read_by_neighbours(std::string_view surface);
