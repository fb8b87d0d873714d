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
