#pragma once
// Script classes of code points, kana folding, and the classes of a word's
// characters that the reading alignment works with.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Script membership of a code point (Unicode 15.0.0 Script property).
bool IsKanji(std::int32_t r);

// Whether `s` is one kanji and nothing else.
bool Is_single_kanji(std::string_view s);
bool IsKatakana(std::int32_t r);
// Whether `s` is a word written in katakana, ー included (ハワイ, シェリー).
bool Is_katakana_word(std::string_view s);
bool IsHiragana(std::int32_t r);

// Shifts every Katakana-script code point down by 0x60 (カ to か); a byte
// that is not valid UTF-8 becomes U+FFFD.
std::string KatakanaToHiragana(std::string_view str);

// Class of the first character of mozi: 2 kanji, 1 katakana, 0 otherwise.
int Disstring(std::string_view mozi);

// The per-character list (each kanji replaced by "2") and the word class:
// 0 no kanji and no katakana, 2 every character a kanji, 1 otherwise.
std::pair<std::vector<std::string>, int> Divtango(std::string_view tango);
