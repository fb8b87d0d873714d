// The list's readings among the dictionary's. IPADIC holds many words twice
// or more, one entry per reading (隙 ひま and すき, 主 あるじ and ぬし), and
// the analyser takes whichever costs less, often a reading that modern
// text rarely means. The 2010 list of kanji for general use gives the
// readings of ordinary writing; where the analyser's reading is not among
// them and another entry of the same word at the same place is, that entry
// is read. The analyser's lattice still holds every entry it looked up.
//
// The list's readings come from the tables the other steps use already:
// on_table.inc (on readings) and kun_table.inc (kun readings without their
// okurigana), both generated from tools/data/joyo-2010-readings.tsv, and
// from the list's table of special readings, special_table.inc.

#include "sub/readings/joyo.h"
#include "sub/readings/word_index.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <unordered_map>

#include "sub/readings/context.h"
#include "sub/readings/on_readings.h"
#include "sub/readings/script.h"
#include "sub/readings/variants.h"
#include "sub/readings/voicing.h"
#include "text/utf8.h"
#include "text/word_list.h"

namespace {

struct Kun_entry {
  std::string_view kanji;
  std::string_view readings;  // separated by spaces
};

#include "sub/readings/kun_table.inc"

// The list's table of special readings: words read as a whole (姉さん
// ねえさん, 田舎 いなか), made by tools/gen_special.py.
struct Special_entry {
  std::string_view word;
  std::string_view reading;  // hiragana
};

#include "sub/readings/special_table.inc"

bool Is_special_reading(std::string_view word, std::string_view reading) {
  static const Word_index<Special_entry> index =
      Make_word_index(std::span<const Special_entry>(kSpecialTable), [](const Special_entry& e) { return e.word; });
  const std::span<const Special_entry> rows = Rows_of(index, word);
  return !rows.empty() && rows.front().reading == reading;
}

constexpr std::int32_t kRepeat = 0x3005;  // 々


struct Char {
  std::string_view text;
  std::int32_t code;
};

std::vector<Char> Chars(std::string_view s) {
  std::vector<Char> out;
  for (std::size_t i = 0; i < s.size();) {
    const utf8::Char c = utf8::Decode(s, i);
    out.push_back({s.substr(i, c.length), c.code});
    i += c.length;
  }
  return out;
}

bool Is_kanji_char(const Char& c) { return c.code != utf8::kInvalid && IsKanji(c.code); }

bool Ends_before_small_tsu(std::string_view kana) { return kana == "つ" || kana == "ち" || kana == "く" || kana == "き"; }

// Calls fits(length) for each form of the listed `reading` that begins
// `text`: the reading itself, voiced after the word's first character
// (はし ばし, はつ ぱつ) when `voiced`, and with a small tsu for its last
// kana before another kanji (にち にっ, がく がっ) when `small_tsu`.
template <typename Fits>
void Each_form_fitting(std::string_view text, std::string_view reading, bool voiced, bool small_tsu, Fits fits) {
  const auto head_and_rest = [&](std::string_view head, std::string_view rest) {
    if (!text.starts_with(head)) return;
    const std::string_view after = text.substr(head.size());
    if (after.starts_with(rest)) fits(head.size() + rest.size());
    if (small_tsu && head.size() + rest.size() > 3 && rest.size() >= 3 &&
        Ends_before_small_tsu(rest.substr(rest.size() - 3))) {
      const std::string_view stem = rest.substr(0, rest.size() - 3);
      if (after.starts_with(stem) && after.substr(stem.size()).starts_with("っ")) fits(head.size() + rest.size());
    }
  };
  head_and_rest({}, reading);
  if (!voiced) return;
  if (const Voicing* v = First_voicing(reading)) {
    const std::string_view rest = reading.substr(v->plain.size());
    head_and_rest(v->voiced, rest);
    if (!v->half_voiced.empty()) head_and_rest(v->half_voiced, rest);
  }
}

}  // namespace

std::string_view Kun_readings(std::string_view kanji) {
  static const Word_index<Kun_entry> index =
      Make_word_index(std::span<const Kun_entry>(kKunTable), [](const Kun_entry& e) { return e.kanji; });
  const std::span<const Kun_entry> rows = Rows_of(index, kanji);
  return rows.empty() ? std::string_view{} : rows.front().readings;
}

namespace {

bool Reads_as_joyo(std::string_view surface, std::string_view reading, bool strict) {
  const std::vector<Char> chars = Chars(surface);
  const std::size_t width = reading.size() + 1;
  // reach[i * width + j]: the first i characters read as the first j bytes.
  std::vector<char> reach((chars.size() + 1) * width, 0);
  reach[0] = 1;
  std::string_view kanji_before;  // the kanji that 々 repeats
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const Char& c = chars[i];
    const bool kanji = Is_kanji_char(c);
    if (kanji && c.code != kRepeat) kanji_before = c.text;
    const char* const from = &reach[i * width];
    char* const to = &reach[(i + 1) * width];
    if (!kanji) {
      const std::string kana = KatakanaToHiragana(c.text);
      for (std::size_t j = 0; j < width; ++j) {
        if (from[j] && reading.substr(j).starts_with(kana)) to[j + kana.size()] = 1;
      }
      continue;
    }
    // The tables hold the kanji in the forms of the dictionary (填 for the
    // list's own 塡, 高 for 髙).
    const std::string listed_kanji = Analysed_form(c.code == kRepeat ? kanji_before : c.text);
    const On_entry* const on_entry = On_of(listed_kanji);
    const std::string_view on = on_entry != nullptr ? on_entry->readings : std::string_view{};
    const std::string_view kun = Kun_readings(listed_kanji);
    if (on.empty() && kun.empty()) return false;
    const bool voiced = !strict || i > 0;
    const bool small_tsu = !strict || (i + 1 < chars.size() && Is_kanji_char(chars[i + 1]));
    for (std::size_t j = 0; j < width; ++j) {
      if (!from[j]) continue;
      for (std::string_view list : {on, kun}) {
        Any_word(list, [&](std::string_view one) {
          Each_form_fitting(reading.substr(j), one, voiced, small_tsu, [&](std::size_t length) { to[j + length] = 1; });
          return false;
        });
      }
    }
  }
  return reach[chars.size() * width + reading.size()] != 0;
}

// Answers already found on this thread: a text says the same words again
// and again. Emptied now and then, so that a long text of ever new words
// holds no more than a bounded number.
constexpr std::size_t kMaxRemembered = 1 << 16;

}  // namespace

bool Is_joyo_reading(std::string_view surface, std::string_view reading, bool strict) {
  thread_local std::unordered_map<std::string, bool> remembered;
  thread_local std::string key;
  key.assign(surface).push_back('\0');
  key.append(reading).push_back(strict ? '1' : '0');
  if (const auto found = remembered.find(key); found != remembered.end()) return found->second;
  if (remembered.size() >= kMaxRemembered) remembered.clear();
  const bool reads = Reads_as_joyo(surface, reading, strict);
  remembered.emplace(key, reads);
  return reads;
}

namespace {

// True when fields 0 to count - 1 of both feature strings are the same.
bool Same_fields(std::string_view a, std::string_view b, int count) {
  for (int i = 0; i < count; ++i) {
    if (Feature_field(a, i) != Feature_field(b, i)) return false;
  }
  return true;
}

std::size_t Kanji_count(std::string_view surface) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < surface.size();) {
    const utf8::Char c = utf8::Decode(surface, i);
    n += c.code != utf8::kInvalid && IsKanji(c.code) ? 1 : 0;
    i += c.length;
  }
  return n;
}

// Whether a token is one this step may read again.
bool Candidate(const Token& token) {
  if (token.feature.empty() || token.reading.empty() || token.kind != Token_kind::other) return false;
  if (Kanji_count(token.surface) != 1) return false;
  // Names are read as the name is, listed or not.
  if (Token_field(token, 1) == "固有名詞") return false;
  // Words of several readings in use are read by the words around them.
  return !Has_context_rules(Token_field(token, 6));
}

// The reading in the kana of today's spelling: IPADIC writes some words
// with ぢ and づ where the list, and modern spelling, write じ and ず
// (授ける さづける, today さずける).
std::string Modern_kana(std::string_view reading) {
  std::string out;
  for (std::size_t i = 0; i < reading.size(); i += 3) {
    const std::string_view c = reading.substr(i, 3);
    out += c == "ぢ" ? "じ" : c == "づ" ? "ず" : c;
  }
  return out;
}

}  // namespace

void Read_joyo(Analyser& t, std::vector<Token>& tokens) {
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    Token& token = tokens[i];
    if (!Candidate(token)) continue;
    const std::string current = KatakanaToHiragana(token.reading);
    // A word of the table of special readings read so is read as the
    // list reads it, whatever its kanji's own readings are.
    if (Is_joyo_reading(token.surface, current, false) || Is_special_reading(token.surface, current)) continue;
    if (std::string modern = Modern_kana(current); modern != current && Is_joyo_reading(token.surface, modern, true)) {
      token.reading = t.unquoted.emplace_back(std::move(modern));
      continue;
    }
    const Dictionary_entry* best = nullptr;
    std::string best_reading;
    const std::vector<Dictionary_entry> entries = Entries_of(t, tokens, i);
    for (const Dictionary_entry& entry : entries) {
      if (!Same_fields(entry.feature, token.feature, 7)) continue;
      const std::string_view reading = Feature_field(entry.feature, 7);
      if (reading.empty() || reading.front() == '"' || reading == "*") continue;
      std::string hiragana = KatakanaToHiragana(reading);
      if (hiragana == current || !Is_joyo_reading(token.surface, hiragana, true)) continue;
      if (best == nullptr || entry.cost < best->cost) {
        best = &entry;
        best_reading = std::move(hiragana);
      }
    }
    if (best == nullptr) continue;
    token.reading = t.unquoted.emplace_back(std::move(best_reading));
    token.feature = best->feature;
  }
}
