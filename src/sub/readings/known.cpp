/*
 * Looks up kanji in a table of school grades, and gathers those of a grade and of given texts into
 * one sorted list, the order Is_known needs for its search.
 */
#include "sub/readings/known.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "sub/readings/script.h"
#include "text/utf8.h"

namespace {

struct Known_entry {
  std::string_view kanji;
  unsigned char grade;
};

#include "sub/readings/known_table.inc"

}  // namespace

int Kanji_grade(std::int32_t code) {
  std::string kanji;
  utf8::Append(kanji, code);
  const auto* end = std::end(kKnownTable);
  // The table must be sorted by the kanji's UTF-8 bytes, or this search misses entries.
  const auto* it = std::lower_bound(std::begin(kKnownTable), end, std::string_view(kanji),
                                    [](const Known_entry& e, std::string_view k) { return e.kanji < k; });
  return it != end && it->kanji == kanji ? it->grade : 0;
}

std::vector<std::int32_t> Known_kanji(int grade, const std::vector<std::string>& texts) {
  std::vector<std::int32_t> known;
  if (grade > 0) {
    for (const Known_entry& e : kKnownTable) {
      // Grades add up: 3 takes in entries graded 1 to 3.
      if (e.grade <= grade) known.push_back(utf8::Decode(e.kanji, 0).code);
    }
  }
  for (const std::string& text : texts) {
    for (std::size_t i = 0; i < text.size();) {
      const utf8::Char c = utf8::Decode(text, i);
      if (c.code != utf8::kInvalid && IsKanji(c.code)) known.push_back(c.code);
      i += c.length;
    }
  }
  std::sort(known.begin(), known.end());
  // unique drops only neighbouring duplicates, so the sort must come first.
  known.erase(std::unique(known.begin(), known.end()), known.end());
  return known;
}

bool Is_known(const Reading& readmode, std::int32_t code) {
  // Known must be in ascending order here.
  return !readmode.Known.empty() && std::binary_search(readmode.Known.begin(), readmode.Known.end(), code);
}
