// The forms of kanji that the dictionary and the kanji table hold
// (variants_table.inc, made by tools/gen_variants.py).

#include "sub/readings/variants.h"

#include <algorithm>
#include <iterator>

#include "text/utf8.h"

namespace {

#include "sub/readings/variants_table.inc"

template <std::size_t N>
std::int32_t Find(const Kanji_form (&table)[N], std::int32_t code) {
  const auto* it = std::lower_bound(std::begin(table), std::end(table), code,
                                    [](const Kanji_form& f, std::int32_t c) { return f.written < c; });
  return it != std::end(table) && it->written == code ? it->held : 0;
}

// The first and last code points written in the table of the analysis:
// most characters of a text fall outside and cost no search.
constexpr std::int32_t kFirstAnalysed = std::begin(kAnalysedForms)->written;
constexpr std::int32_t kLastAnalysed = (std::end(kAnalysedForms) - 1)->written;

}  // namespace

std::int32_t Analysed_form(std::int32_t code) {
  if (code < kFirstAnalysed || code > kLastAnalysed) return 0;
  return Find(kAnalysedForms, code);
}

std::int32_t Table_form(std::int32_t code) { return Find(kTableForms, code); }

std::string Analysed_form(std::string_view kanji) {
  const utf8::Char c = kanji.empty() ? utf8::Char{utf8::kInvalid, 0} : utf8::Decode(kanji, 0);
  const std::int32_t form = c.code != utf8::kInvalid && c.length == kanji.size() ? Analysed_form(c.code) : 0;
  if (form == 0) return std::string(kanji);
  std::string out;
  utf8::Append(out, form);
  return out;
}

void Analysed_text(std::string_view text, std::string& analysed, std::vector<std::size_t>& text_offsets) {
  text_offsets.clear();
  // Only a lead byte of three or four bytes starts a kanji of the table:
  // what comes before the first is copied as it is.
  std::size_t i = 0;
  while (i < text.size() && static_cast<unsigned char>(text[i]) < 0xE2) ++i;
  analysed.reserve(text.size());
  analysed.assign(text.substr(0, i));
  while (i < text.size()) {
    const utf8::Char c = utf8::Decode(text, i);
    const std::int32_t form = c.length >= 3 ? Analysed_form(c.code) : 0;
    const std::size_t at = analysed.size();
    if (form == 0) {
      analysed.append(text.substr(i, c.length));
    } else {
      utf8::Append(analysed, form);
    }
    if (!text_offsets.empty() || analysed.size() - at != c.length) {
      // The first change of length: every offset before it is the same.
      if (text_offsets.empty()) {
        for (std::size_t k = 0; k < at; ++k) text_offsets.push_back(k);
      }
      for (std::size_t k = at; k < analysed.size(); ++k) text_offsets.push_back(form == 0 ? i + (k - at) : i);
    }
    i += c.length;
  }
  if (!text_offsets.empty()) text_offsets.push_back(text.size());
}
