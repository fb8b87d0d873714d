#pragma once
// The kanji a reader knows: the Joyo kanji up to a school grade (from the
// EDRDG's KANJIDIC, tools/gen_known.py) and the kanji of given texts.

#include <cstdint>
#include <string>
#include <vector>

#include "sub/reading.h"

// The code points of the kanji taught up to `grade` (1-6; 8 every Joyo
// kanji; 0 none) and of every kanji in `texts`, sorted, each once.
std::vector<std::int32_t> Known_kanji(int grade, const std::vector<std::string>& texts);

// The school grade of a kanji (1-6, 8 for the other Joyo kanji), 0 when it
// is no Joyo kanji.
int Kanji_grade(std::int32_t code);

// True when the reader of `readmode` knows the kanji `code`.
bool Is_known(const Reading& readmode, std::int32_t code);
