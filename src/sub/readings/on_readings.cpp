// The on readings of the Joyo kanji (on_table.inc, made by
// tools/gen_on.py) and the sound changes where two of them join.

#include "sub/readings/on_readings.h"

#include <algorithm>
#include <iterator>

#include "sub/readings/voicing.h"

namespace {

#include "sub/readings/on_table.inc"

}  // namespace

const On_entry* On_of(std::string_view kanji) {
  const auto* it = std::lower_bound(std::begin(kOnTable), std::end(kOnTable), kanji,
                                    [](const On_entry& e, std::string_view k) { return e.kanji < k; });
  return it != std::end(kOnTable) && it->kanji == kanji ? it : nullptr;
}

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
  if (small_tsu) first.replace(first.size() - std::string_view("つ").size(), std::string::npos, "っ");
  if (h_row && (small_tsu || ends("ん"))) second = std::string(v->half_voiced) + second.substr(v->plain.size());
}
