#pragma once
// The improved mode's sequential voicing (rendaku) at the join of a native
// compound that the analyser cut into its parts.

#include <vector>

#include "sub/analysis/analyser.h"

// Voices the first kana of a native noun of one kanji (夏空 なつぞら, 谷底
// たにぞこ) or of a listed verb's noun form (十文字斬り じゅうもんじぎり)
// right after the first part of a compound, in `tokens` (one chunk's, in
// order). A part with a voiced kana in it already (壁 かべ) and the listed
// parts that stay plain (書き手 かきて, 人魚姫 にんぎょひめ) keep their
// readings. New readings are kept in `t.unquoted`.
void Read_rendaku(Analyser& t, std::vector<Token>& tokens);
