#pragma once
// The on (Sino-Japanese) readings of the Joyo kanji, and how two of them
// join in one word. Shared by the rules that read a compound with its
// kanji's on readings: the joins of compounds the analyser cut
// (compounds.cpp) and the words it does not know (unknown.cpp).

#include <string>
#include <string_view>

struct On_entry {
  std::string_view kanji;
  std::string_view main;      // the reading a new word takes
  std::string_view readings;  // all on readings, separated by spaces
};

// The entry of one kanji (a UTF-8 character); null for a kanji the Joyo
// list does not give an on reading.
const On_entry* On_of(std::string_view kanji);

// The join of two on readings (hiragana) as one word: a first reading
// ending in く before k, or in つ or ち before k, s, t or h, ends in っ
// (食感 しょっかん, 月下 げっか, 吉報 きっぽう), and h after っ or ん is
// half-voiced (発表 はっぴょう, 岩壁 がんぺき).
void Join_on(std::string& first, std::string& second);

// Whether `reading` (hiragana) is `word`, a run of kanji, read with the
// on readings of its kanji, one after another, with the small っ that a
// reading ending in く, つ or ち takes at a join (学校 がっこう) and the
// voiced or half-voiced kana a reading may start with after the first
// (三階 さんがい, 発表 はっぴょう). False for a kanji the Joyo list gives
// no on reading.
bool Reads_on(std::string_view word, std::string_view reading);
