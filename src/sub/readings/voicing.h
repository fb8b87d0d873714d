#pragma once
// The kana that change when a reading is voiced inside a word (か to が,
// は to ば or ぱ), in one table for every rule that voices a reading or
// makes it plain again.

#include <array>
#include <string_view>

struct Voicing {
  std::string_view plain;        // か
  std::string_view voiced;       // が
  std::string_view half_voiced;  // ぱ for は; empty for the others
};

// か to こ, さ to そ, た to と, は to ほ, in this order.
inline constexpr std::array<Voicing, 20> kVoicings = {{
    {"か", "が", ""}, {"き", "ぎ", ""}, {"く", "ぐ", ""}, {"け", "げ", ""}, {"こ", "ご", ""},
    {"さ", "ざ", ""}, {"し", "じ", ""}, {"す", "ず", ""}, {"せ", "ぜ", ""}, {"そ", "ぞ", ""},
    {"た", "だ", ""}, {"ち", "ぢ", ""}, {"つ", "づ", ""}, {"て", "で", ""}, {"と", "ど", ""},
    {"は", "ば", "ぱ"}, {"ひ", "び", "ぴ"}, {"ふ", "ぶ", "ぷ"}, {"へ", "べ", "ぺ"}, {"ほ", "ぼ", "ぽ"},
}};

// The row whose plain kana begins `reading` (hiragana); null when none
// does.
const Voicing* First_voicing(std::string_view reading);

// True when `reading` holds a voiced kana of the table anywhere (a
// half-voiced one does not count).
bool Has_voiced(std::string_view reading);
