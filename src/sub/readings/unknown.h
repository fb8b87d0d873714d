#pragma once
// The improved mode's readings of kanji words the analyser does not know:
// a Sino-Japanese compound no dictionary lists is read with its kanji's
// main on readings, as a reader of such a word would read it.

#include <vector>

#include "sub/analysis/analyser.h"

// Gives a reading to each token of `tokens` (one chunk's, in order) that
// the analyser left without one where the reading is safe to guess: a
// noun of Joyo kanji only takes their main on readings with the sound
// changes at the joins (巨悪 きょあく, 醸酒 じょうしゅ, 爆速 ばくそく), a
// lone kanji only where no okurigana can follow it (心の臓を ぞう). In a
// compound a kanji outside the Joyo list takes the on reading the
// dictionary's words show for it (哭泣 こっきゅう). Names, kanji without
// such a reading (霖雨), a lone kanji outside the list (雹), and kanji with
// kana after them that may be their okurigana (燥ぐ) keep no reading. New readings
// are kept in `t.unquoted`. Runs after every other step of the improved
// mode: it only fills what they left empty, and the joins of compounds
// take a kanji with no reading as the mark of a rare Sino-Japanese pair
// (陰蔽 いんぺい), which a guess made before them would hide.
void Read_unknown(Analyser& t, std::vector<Token>& tokens);
