#pragma once
// Numbers that Improve_tokens has not joined with a counter: a number in
// kanji numerals said whole (三百 さんびゃく, 一兆 いっちょう), minutes that
// the context settles (十分後 じゅっぷんご, 徒歩一分 いっぷん), 一日 where
// the context makes it a day (一日に いちにち) or the first of a month
// (毎月一日 ついたち), lines of text (一行ずつ いちぎょう, 二行空ける
// にぎょう) and pairs of shoes (靴を一足 いっそく).

#include <cstddef>
#include <vector>

#include "sub/analysis/analyser.h"

// Whether the 分 at tokens[counter], after a number, is no count of
// minutes: a fraction (三分の一), or a share of ten (五分咲き, 七分袖,
// 五分五分).
bool Is_not_minutes(const std::vector<Token>& tokens, std::size_t counter);

// Reads the numbers left over in a chunk's tokens, after numbers with
// counters have been joined; new readings are kept in `t`.
void Read_numbers(Analyser& t, std::vector<Token>& tokens);
