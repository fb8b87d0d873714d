// The on readings of the Joyo kanji (on_table.inc, made by
// tools/gen_on.py) and the sound changes where two of them join.

#include "sub/readings/on_readings.h"
#include "sub/readings/word_index.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "sub/readings/voicing.h"
#include "text/utf8.h"
#include "text/word_list.h"

namespace {

#include "sub/readings/on_table.inc"

}  // namespace

// The index is built over kOnTable on the first call and kept for later ones. When several rows
// share a kanji the first is returned; null means there is no row, so callers must test for it.
const On_entry* On_of(std::string_view kanji) {
  static const Word_index<On_entry> index =
      Make_word_index(std::span<const On_entry>(kOnTable), [](const On_entry& e) { return e.kanji; });
  const std::span<const On_entry> rows = Rows_of(index, kanji);
  return rows.empty() ? nullptr : rows.data();
}

// Neither string changes when First_voicing finds nothing for the second reading. はつ and ひょう
// become はっ and ぴょう; がん and へき change only in the second, which becomes ぺき.
void Join_on(std::string& first, std::string& second) {
  const Voicing* v = First_voicing(second);
  if (v == nullptr) return;
  const std::string_view row = v->plain;
  const bool k_row = row == "か" || row == "き" || row == "く" || row == "け" || row == "こ";
  const bool h_row = !v->half_voiced.empty();
  const bool s_t_row = !k_row && !h_row;
  auto ends = [&](std::string_view kana) { return std::string_view(first).ends_with(kana); };
  bool small_tsu = false;
  if (ends("く") && k_row) small_tsu = true;
  if ((ends("つ") || ends("ち")) && (k_row || s_t_row || h_row)) small_tsu = true;
  // く, つ and ち each take three bytes in UTF-8, so the size of つ cuts off whichever of them
  // matched.
  if (small_tsu) first.replace(first.size() - std::string_view("つ").size(), std::string::npos, "っ");
  if (h_row && (small_tsu || ends("ん"))) second = std::string(v->half_voiced) + second.substr(v->plain.size());
}

namespace {

// Whether `reading` starts with `on`, allowing the changes a kanji's on
// reading takes inside a word; the length of `reading` it covers, or 0.
std::size_t On_prefix(std::string_view on, std::string_view reading, bool first) {
  if (reading.starts_with(on)) return on.size();
  const std::size_t kana = utf8::Decode(on, 0).length;
  std::string changed(on);
  if (!first) {
    if (const Voicing* v = First_voicing(on)) {
      for (const std::string_view head : {v->voiced, v->half_voiced}) {
        if (head.empty()) continue;
        changed = std::string(head) + std::string(on.substr(kana));
        if (reading.starts_with(changed)) return changed.size();
      }
    }
  }
  // A final く, つ or ち becomes っ before the next kanji.
  constexpr std::string_view kTsu = "っ";
  for (const std::string_view end : {"く", "つ", "ち"}) {
    // The size test keeps a one-kana reading such as ち from shrinking to a bare っ.
    if (on.size() > end.size() && on.ends_with(end)) {
      changed = std::string(on.substr(0, on.size() - end.size())) + std::string(kTsu);
      // The reading must go on after っ, so the last kanji of a word cannot match in this form.
      if (reading.size() > changed.size() && reading.starts_with(changed)) return changed.size();
    }
  }
  return 0;
}

bool Reads_on_from(std::string_view word, std::string_view reading, bool first) {
  if (word.empty()) return reading.empty();
  const std::size_t length = utf8::Decode(word, 0).length;
  const On_entry* on = On_of(word.substr(0, length));
  if (on == nullptr) return false;
  // A reading that fits here but leaves a remainder the other kanji cannot use up is dropped, and
  // the next one is tried. For 学校 read がっこう, がく covers the six bytes of がっ, and こう is left for 校.
  return Any_word(on->readings, [&](std::string_view r) {
    const std::size_t covered = On_prefix(r, reading, first);
    return covered != 0 && Reads_on_from(word.substr(length), reading.substr(covered), false);
  });
}

}  // namespace

// Without the test for an empty word, an empty word with an empty reading would count as a match.
bool Reads_on(std::string_view word, std::string_view reading) {
  return !word.empty() && Reads_on_from(word, reading, true);
}
