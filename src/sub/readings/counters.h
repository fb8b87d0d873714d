#pragma once
// Readings of a number followed by a counter (三本 さんぼん, 一人 ひとり,
// 十四日 じゅうよっか), from the rules in tools/data/counters.tsv. The
// analyser reads such pairs word by word and misses the sound changes
// between them; the caller hands over the two surfaces instead.

#include <optional>
#include <string>
#include <string_view>

// The reading of a number followed by a counter, in hiragana, split into
// the part that belongs to the number and the part that belongs to the
// counter where the sound of the whole allows it (さん|ぼん, いっ|ぽん);
// `whole` is always both joined. Nothing when the table has no rule for
// the counter, the number cannot be read, or the reading is ambiguous.
struct Counter_read {
  std::string whole;    // e.g. "いっぽん", "ひとり", "さんがつ"
  std::string number;   // e.g. "いっ"; empty when the whole cannot be split (ひとり, はつか)
  std::string counter;  // e.g. "ぽん"; empty when the whole cannot be split
};

// `number` is written in kanji numerals (三, 百二十, 二千二十四, 何, 何百;
// also 二〇二四 digit by digit), in ASCII digits or in full-width digits,
// one way only, below one 兆; kanji numerals also with 兆 (一兆円
// いっちょうえん). `counter` is the counter's surface (本, 日,
// ヶ月). `after_month` tells that the number follows a month (三月一日), which
// makes 一日 ついたち.
std::optional<Counter_read> Counter_reading(std::string_view number, std::string_view counter, bool after_month);

// The reading of a number written in kanji numerals and said on its own
// (三百 さんびゃく, 一千万 いっせんまん, 一兆 いっちょう, 何百 なんびゃく), in
// hiragana; a last 4, 7 or 9 is よん, なな, きゅう. Numbers with 兆 take up
// to 9999 兆. Nothing for digits, zero, or what is no number.
std::optional<std::string> Number_reading(std::string_view number);
