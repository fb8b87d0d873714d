#pragma once
// An on (Sino-Japanese) reading for kanji outside the Joyo list, as the
// analyser's own dictionary shows it in its Sino-Japanese words (痛哭
// つうこく, 鬼哭 きこく: 哭 こく): the improved mode reads a compound it
// does not know with it.

#include <string_view>

struct Rare_on_entry {
  std::string_view kanji;
  std::string_view reading;  // hiragana
};

// The reading of one kanji (a UTF-8 character); empty for a Joyo kanji
// and for a kanji the dictionary's words show no one reading for.
std::string_view Rare_on_of(std::string_view kanji);
