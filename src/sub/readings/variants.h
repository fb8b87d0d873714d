#pragma once
// Kanji written in a form that the dictionary or the kanji table lacks
// (髙, 𠮟, 鷗, 﨑, the compatibility ideographs such as 塚 U+FA10) and the
// form of the same kanji that they hold (高, 叱, 鴎, 崎, 塚): the improved
// mode reads such a kanji as that form. The pairs are made by
// tools/gen_variants.py (variants_table.inc) from Unicode's Unihan and
// UnicodeData.txt and a short list reviewed by hand.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct Kanji_form {
  std::int32_t written;  // the code point as the text has it
  std::int32_t held;     // the one the dictionary or the table holds
};

// The form of `code` that the dictionary's words hold (叱 for 𠮟, 高 for
// 髙), for a kanji that no word of the dictionary holds; 0 otherwise.
std::int32_t Analysed_form(std::int32_t code);

// The form of `code` that has a row in the built-in kanji table (𠮟 for
// 叱, 高 for 髙), for a kanji without one; 0 otherwise.
std::int32_t Table_form(std::int32_t code);

// `kanji` (one UTF-8 character) in the form the dictionary's words hold,
// or as it is.
std::string Analysed_form(std::string_view kanji);

// Writes `text` into `analysed` with every kanji that the dictionary lacks
// in the form it holds. Where that changes the length of the text, fills
// `text_offsets` with the offset in `text` of each byte of `analysed` and
// of its end (a byte inside a replaced character gives the character's
// start); otherwise leaves it empty, the offsets being the same.
void Analysed_text(std::string_view text, std::string& analysed, std::vector<std::size_t>& text_offsets);
