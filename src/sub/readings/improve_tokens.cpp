// The improved mode's changes to a chunk's tokens, made before any token
// is written: numbers with their counters, and the iteration mark.

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sub/analysis/analyser.h"
#include "sub/readings/compounds.h"
#include "sub/readings/context.h"
#include "sub/readings/counters.h"
#include "sub/readings/improve_tokens.h"
#include "sub/readings/joyo.h"
#include "sub/readings/numbers.h"
#include "sub/readings/preferred.h"
#include "sub/readings/rendaku.h"
#include "sub/readings/script.h"
#include "sub/readings/suffixes.h"
#include "sub/readings/unknown.h"
#include "sub/readings/voicing.h"
#include "text/utf8.h"
#include "text/word_list.h"

namespace {

bool Is_digits(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const utf8::Char c = utf8::Decode(s, i);
    if (!((c.code >= '0' && c.code <= '9') || (c.code >= 0xFF10 && c.code <= 0xFF19))) return false;
    i += c.length;
  }
  return !s.empty();
}

// Counters that IPADIC does not mark as counters after a number.
bool Is_counter(const Token& token) {
  return token.kind == Token_kind::counter || token.surface == "月";
}

bool Is_number(const Token& token) { return token.kind == Token_kind::number || token.surface == "何"; }

// A month just before: 三月 made here, or a month the analyser read whole
// (四月 シガツ).
bool Is_month(const std::vector<Token>& out) {
  if (out.empty()) return false;
  const std::string_view reading = out.back().reading;
  return reading.ends_with("ガツ") || reading.ends_with("がつ");
}

// What the counter shows after digits: its own part of the reading, but
// the whole where the number's part is no reading of the digits alone
// (2日 ふつか: ふつ is not how 2 is read).
const std::string& After_digits(const Counter_read& read, std::string_view counter) {
  if (read.counter.empty()) return read.whole;
  if ((counter == "日" || counter == "日間") && !read.counter.starts_with("にち")) return read.whole;
  return read.counter;
}

// The reading of a number and its counter; 日間 is read as the days and かん
// (三日間 みっかかん).
std::optional<Counter_read> Read_count(std::string_view number, std::string_view counter, bool after_month) {
  if (counter != "日間") return Counter_reading(number, counter, after_month);
  std::optional<Counter_read> read = Counter_reading(number, "日", false);
  if (read) {
    read->whole += "かん";
    if (!read->counter.empty()) read->counter += "かん";
  }
  return read;
}

bool Is_kun(std::string_view kanji, std::string_view reading) {
  const std::string_view readings = Kun_readings(kanji);
  return !readings.empty() && Has_word(readings, reading);
}

// Whether a reading is one sound said twice, the second perhaps voiced
// (しばしば, ときどき).
bool Said_twice(std::string_view reading) {
  if (reading.empty() || reading.size() % 2 != 0) return false;
  const std::string_view first = reading.substr(0, reading.size() / 2);
  const std::string_view second = reading.substr(reading.size() / 2);
  if (first == second) return true;
  const Voicing* v = First_voicing(first);
  return v != nullptr && second.starts_with(v->voiced) && second.substr(v->voiced.size()) == first.substr(v->plain.size());
}

// The reading of a kanji and the 々 that repeats it: the kanji's reading
// twice, the second voiced where a native (kun) reading voices it (黒々
// くろぐろ) and no voiced sound follows in it already; a Sino-Japanese
// reading is repeated as it is (堂々 どうどう).
std::string Repeated(std::string_view kanji, std::string_view reading) {
  const std::string once = KatakanaToHiragana(reading);
  // A kanji the analyser reads as the whole repeated word already (屡 しばしば).
  if (Said_twice(once)) return once;
  std::string second = once;
  if (!Has_voiced(once) && Is_kun(kanji, once)) {
    if (const Voicing* v = First_voicing(once)) second = std::string(v->voiced) + once.substr(v->plain.size());
  }
  return once + second;
}

}  // namespace

void Improve_tokens(Analyser& t, std::vector<Token>& tokens) {
  // The rules below read the tokens' features again and again: where each
  // field ends is found once. (The standard readings read none.)
  for (Token& token : tokens) Index_fields(token);
  std::vector<Token> out;
  out.reserve(tokens.size());
  for (std::size_t i = 0; i < tokens.size();) {
    // A number and its counter.
    if (Is_number(tokens[i])) {
      std::size_t end = i;
      while (end < tokens.size() && Is_number(tokens[end])) ++end;
      // 分 before の is a fraction (三分の一), before 咲き a share (五分咲き), not minutes.
      const bool fraction = Is_not_minutes(tokens, end);
      if (end < tokens.size() && Is_counter(tokens[end]) && !fraction) {
        const Token& counter = tokens[end];
        const std::string_view number = Span(tokens[i], tokens[end - 1]);
        if (const std::optional<Counter_read> read = Read_count(number, counter.surface, Is_month(out))) {
          if (Is_digits(number)) {
            // Digits take no reading; the counter shows its own part.
            out.insert(out.end(), tokens.begin() + static_cast<std::ptrdiff_t>(i),
                       tokens.begin() + static_cast<std::ptrdiff_t>(end));
            out.push_back({counter.surface, t.unquoted.emplace_back(After_digits(*read, counter.surface)),
                           Token_kind::other, {}});
          } else {
            out.push_back({Span(tokens[i], counter), t.unquoted.emplace_back(read->whole), Token_kind::other, {}});
          }
          i = end + 1;
          continue;
        }
        // The run is read whole or not at all (八八歩 is a square, not 八歩).
        out.insert(out.end(), tokens.begin() + static_cast<std::ptrdiff_t>(i),
                   tokens.begin() + static_cast<std::ptrdiff_t>(end));
        i = end;
        continue;
      }
    }
    // A kanji repeated by 々: both read as the kanji twice.
    if (i + 1 < tokens.size() && tokens[i + 1].surface == "々" && Is_single_kanji(tokens[i].surface) &&
        !tokens[i].reading.empty()) {
      out.push_back({Span(tokens[i], tokens[i + 1]),
                     t.unquoted.emplace_back(Repeated(tokens[i].surface, tokens[i].reading)), Token_kind::other, {}});
      i += 2;
      continue;
    }
    out.push_back(tokens[i]);
    ++i;
  }
  tokens.swap(out);
  // The rules below read a word by its neighbours; a word of the user's
  // keeps the reading the user gave it, whatever they decide.
  std::vector<Token> users;
  for (const Token& token : tokens) {
    if (token.kind == Token_kind::user_word) users.push_back(token);
  }
  Read_joyo(t, tokens);
  Read_numbers(t, tokens);
  Read_preferred(t, tokens);
  Read_suffixes(t, tokens);
  Read_in_context(t, tokens);
  Read_compounds(t, tokens);
  Read_unknown(t, tokens);
  Read_rendaku(t, tokens);
  if (users.empty()) return;
  auto user = users.begin();
  for (Token& token : tokens) {
    while (user != users.end() && user->surface.data() < token.surface.data()) ++user;
    if (user == users.end()) break;
    if (user->surface.data() == token.surface.data() && user->surface.size() == token.surface.size()) {
      token = *user;
    }
  }
}
