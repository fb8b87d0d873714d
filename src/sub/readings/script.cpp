// Script classes and kana folding.

#include <algorithm>

#include "sub/readings/script.h"
#include "text/utf8.h"

namespace {

// Both ends belong to the range. InRanges searches by `first`, so a table must be sorted by it and
// its ranges must not overlap.
struct ScriptRange {
  std::int32_t first;
  std::int32_t last;
};

#include "sub/readings/script_tables.inc"

template <std::size_t N>
bool InRanges(const ScriptRange (&ranges)[N], std::int32_t r) {
  // This finds the first range that starts after r, so only the range before it can hold r. If the
  // search stops at the beginning, r lies below the whole table and there is no previous range to
  // look at.
  const auto* it = std::upper_bound(std::begin(ranges), std::end(ranges), r,
                                    [](std::int32_t v, const ScriptRange& range) { return v < range.first; });
  return it != std::begin(ranges) && r <= std::prev(it)->last;
}

}  // namespace

// The unified ideographs and the main katakana block answer most calls
// without the search.
bool IsKanji(std::int32_t r) {
  if (r < 0x2E80) return false;
  if (r >= 0x4E00 && r <= 0x9FFF) return true;
  return InRanges(kHanRanges, r);
}

bool IsKatakana(std::int32_t r) {
  if (r < 0x30A1) return false;
  if (r <= 0x30FA) return true;
  return InRanges(kKatakanaRanges, r);
}
bool IsHiragana(std::int32_t r) { return InRanges(kHiraganaRanges, r); }

bool Is_katakana_word(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const utf8::Char c = utf8::Decode(s, i);
    // ー (U+30FC) is named apart because its Unicode script is Common, not Katakana.
    if (c.code == utf8::kInvalid || !(IsKatakana(c.code) || c.code == 0x30FC)) return false;
    i += c.length;
  }
  return !s.empty();
}

std::string KatakanaToHiragana(std::string_view str) {
  std::string out;
  out.reserve(str.size());
  for (std::size_t i = 0; i < str.size();) {
    // Kana of the block U+3040-U+30FF, E3 81-83 xx, nearly all a reading
    // holds: a katakana is the hiragana 0x60 before it.
    if (i + 2 < str.size() && static_cast<unsigned char>(str[i]) == 0xE3) {
      const auto b1 = static_cast<unsigned char>(str[i + 1]), b2 = static_cast<unsigned char>(str[i + 2]);
      if (b1 >= 0x81 && b1 <= 0x83 && (b2 & 0xC0) == 0x80) {
        // The bytes E3 82 AB (カ) give 0x3000 + 0x80 + 0x2B = 0x30AB, and 0x60 less is 0x304B, か.
        const std::int32_t code = 0x3000 + ((b1 & 0x3F) << 6) + (b2 & 0x3F);
        if (IsKatakana(code)) {
          utf8::Append(out, code - 0x60);
        } else {
          out.append(str.substr(i, 3));
        }
        i += 3;
        continue;
      }
    }
    const utf8::Char c = utf8::Decode(str, i);
    if (c.code == utf8::kInvalid) {
      utf8::Append(out, 0xFFFD);
    } else if (IsKatakana(c.code)) {
      utf8::Append(out, c.code - 0x60);
    } else {
      out.append(str.substr(i, c.length));
    }
    i += c.length;
  }
  return out;
}

// The values double as weights: Divtango adds them up to class a whole word.
int Disstring(std::string_view mozi) {
  if (mozi.empty()) return 0;
  const std::int32_t r = utf8::Decode(mozi, 0).code;
  if (IsKanji(r)) return 2;
  if (IsKatakana(r)) return 1;
  return 0;
}

std::pair<std::vector<std::string>, int> Divtango(std::string_view tango) {
  std::vector<std::string> list;
  std::size_t sum = 0;
  for (std::size_t i = 0; i < tango.size();) {
    const std::size_t length = utf8::Decode(tango, i).length;
    const std::string_view mozi = tango.substr(i, length);
    const int cls = Disstring(mozi);
    list.emplace_back(cls == 2 ? std::string_view("2") : mozi);
    sum += static_cast<std::size_t>(cls);
    i += length;
  }
  int word_class = 1;
  // This test comes first so that an empty word, whose sum also equals 2 * 0, gets class 0. Two
  // katakana sum to 2, short of the 4 that two kanji give, so they fall to class 1, as does 食べる
  // with 2 out of 6.
  if (sum == 0) {
    word_class = 0;
  } else if (sum == 2 * list.size()) {
    word_class = 2;
  }
  return {std::move(list), word_class};
}

bool Is_single_kanji(std::string_view s) {
  if (s.empty()) return false;
  const utf8::Char c = utf8::Decode(s, 0);
  // The first character must span the whole string, which rules out longer words without decoding
  // the rest.
  return c.length == s.size() && c.code != utf8::kInvalid && IsKanji(c.code);
}
