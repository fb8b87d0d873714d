// The readings a text gives itself in each notation, found.

#include "furigana/notation.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "furigana/aozora_notes.h"
#include "sub/readings/script.h"
#include "text/utf8.h"

namespace {

using Spans = std::vector<Given_span>;

constexpr std::string_view kBar = "｜";
constexpr std::string_view kOpenReading = "《";
constexpr std::string_view kCloseReading = "》";
constexpr std::string_view kOpenNote = "［＃";
constexpr std::string_view kCloseNote = "］";
constexpr std::string_view kGaiji = "※";

// text.find(what, from) for `from` that only grows: each part of the text
// is searched once, however many times it is asked.
struct Finder {
  std::string_view text;
  std::string_view what;
  std::size_t found = std::string_view::npos;
  bool searched = false;
  std::size_t operator()(std::size_t from) {
    if (!searched || (found != std::string_view::npos && found < from)) {
      found = text.find(what, from);
      searched = true;
    }
    return found;
  }
};

// A character that a reading's base of kanji may hold: kanji, and 々 〆 〇
// ヶ ヵ, which Japanese writes among them.
bool Is_base_kanji(std::int32_t code) {
  return code == 0x3006 || code == 0x30F5 || code == 0x30F6 || (code != utf8::kInvalid && IsKanji(code));
}

// The character that ends at `end` (> 0): its start and code.
std::pair<std::size_t, std::int32_t> Char_before(std::string_view text, std::size_t end) {
  std::size_t lead = end - 1;
  while (lead > 0 && (static_cast<unsigned char>(text[lead]) & 0xC0) == 0x80 && end - lead < 4) --lead;
  const utf8::Char c = utf8::Decode(text, lead);
  if (lead + c.length != end) return {end - 1, utf8::kInvalid};
  return {lead, c.code};
}

// Start of the run of kanji that ends at `end`, not before `floor`; `end`
// when there is none.
std::size_t Kanji_run_start(std::string_view text, std::size_t end, std::size_t floor) {
  std::size_t start = end;
  while (start > floor) {
    const auto [lead, code] = Char_before(text, start);
    if (lead < floor || !Is_base_kanji(code)) break;
    start = lead;
  }
  return start;
}

// True for a span of Aozora's that is a gaiji, ※［＃...］.
bool Is_gaiji(std::string_view text, const Given_span& span) {
  return span.pairs.empty() && text.substr(span.begin).starts_with(kGaiji);
}

// The same in Aozora's notation, where a gaiji (※［＃...］) counts as a
// kanji: `spans` are those found so far, the gaiji among them, so that
// each step back costs the same however long the line.
std::size_t Aozora_kanji_start(std::string_view text, std::size_t end, std::size_t floor, const Spans& spans) {
  std::size_t start = end;
  std::size_t k = spans.size();  // the spans from k on end after `start`
  while (start > floor) {
    while (k > 0 && spans[k - 1].end > start) --k;
    if (k > 0 && spans[k - 1].end == start && spans[k - 1].begin >= floor && Is_gaiji(text, spans[k - 1])) {
      start = spans[k - 1].begin;
      continue;
    }
    const auto [lead, code] = Char_before(text, start);
    if (lead < floor || !Is_base_kanji(code)) break;
    start = lead;
  }
  return start;
}

bool Is_reading_char(std::int32_t code) {
  return code != utf8::kInvalid && (IsHiragana(code) || IsKatakana(code) || code == 0x30FC);
}

// True for a reading as the command writes one: kana and ー, or "?".
bool Is_reading(std::string_view s) {
  if (s == "?") return true;
  if (s.empty()) return false;
  for (std::size_t i = 0; i < s.size();) {
    const utf8::Char c = utf8::Decode(s, i);
    if (!Is_reading_char(c.code)) return false;
    i += c.length;
  }
  return true;
}

// The end of the run of kana and ー that starts at `from`, for `from`
// that only grows: a character is looked at once, however many reading
// marks start inside one run.
struct Kana_run {
  std::string_view text;
  std::size_t begin = 0;  // the last run found
  std::size_t end = 0;
  std::size_t operator()(std::size_t from) {
    if (from >= begin && from < end) return end;
    begin = end = from;
    while (end < text.size()) {
      const utf8::Char c = utf8::Decode(text, end);
      if (!Is_reading_char(c.code)) break;
      end += c.length;
    }
    return end;
  }
};

// True for a character that cannot be part of a word: blanks, controls
// and punctuation, ASCII or Japanese.
bool Breaks_word(std::int32_t code) {
  if (code == utf8::kInvalid) return true;
  if (code < 0x80) {
    return !((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z'));
  }
  if (code >= 0x3000 && code <= 0x303F) return !(code == 0x3005 || code == 0x3006 || code == 0x3007);
  return (code >= 0xFF01 && code <= 0xFF0F) || (code >= 0xFF1A && code <= 0xFF20) ||
         (code >= 0xFF3B && code <= 0xFF40) || (code >= 0xFF5B && code <= 0xFF65);
}

Given_span One_pair(std::size_t begin, std::size_t end, std::string_view base, std::string_view reading) {
  return Given_span{begin, end, {Given_pair{std::string(base), std::string(reading)}}, {}};
}

// The element's content split into bases and readings: text (or
// <rb>text</rb>), then <rt>reading</rt>, each <rt> with an optional <rp>
// on either side. Nothing when it is anything else.
std::vector<Given_pair> Ruby_pairs(std::string_view inner) {
  std::vector<Given_pair> pairs;
  const auto skip_rp = [&](std::size_t& at) {
    if (inner.substr(at).starts_with("<rp>")) {
      const std::size_t close = inner.find("</rp>", at);
      if (close != std::string_view::npos) at = close + 5;
    }
  };
  std::size_t at = 0;
  while (at < inner.size()) {
    std::string_view base;
    if (inner.substr(at).starts_with("<rb>")) {
      const std::size_t close = inner.find("</rb>", at);
      if (close == std::string_view::npos) return {};
      base = inner.substr(at + 4, close - at - 4);
      at = close + 5;
    } else {
      const std::size_t tag = inner.find('<', at);
      if (tag == std::string_view::npos) return {};
      base = inner.substr(at, tag - at);
      at = tag;
    }
    skip_rp(at);
    if (!inner.substr(at).starts_with("<rt>")) return {};
    const std::size_t close = inner.find("</rt>", at);
    if (close == std::string_view::npos) return {};
    const std::string_view reading = inner.substr(at + 4, close - at - 4);
    at = close + 5;
    skip_rp(at);
    if (base.empty() || base.find_first_of("<>") != std::string_view::npos ||
        reading.find_first_of("<>") != std::string_view::npos) {
      return {};
    }
    pairs.push_back(Given_pair{std::string(base), std::string(reading)});
  }
  return pairs;
}

Spans Ruby_elements(std::string_view text) {
  Spans spans;
  Finder next_close{text, "</ruby>"};
  Finder next_tag_end{text, ">"};
  for (std::size_t at = text.find("<ruby"); at != std::string_view::npos; at = text.find("<ruby", at + 1)) {
    const char after = at + 5 < text.size() ? text[at + 5] : '\0';
    if (after != '>' && after != ' ' && after != '\t' && after != '\n') continue;
    const std::size_t close = next_close(at);
    if (close == std::string_view::npos) break;
    if (close + 7 - at > kMaxGiven) continue;
    const std::size_t open_end = next_tag_end(at);
    Given_span span{at, close + 7, {}, {}};
    if (open_end < close) span.pairs = Ruby_pairs(text.substr(open_end + 1, close - open_end - 1));
    spans.push_back(std::move(span));
    at = close + 6;
  }
  return spans;
}

// Aozora Bunko's readings and notes, line by line: ｜ marks where a base
// starts; without it the base is the run of kanji just before 《.
Spans Aozora_readings(std::string_view text) {
  Spans spans;
  std::size_t done = 0;                         // no span starts before this
  std::size_t bar = std::string_view::npos;     // the last ｜ since `done` on this line
  Finder next_lf{text, "\n"};
  Finder next_close_note{text, kCloseNote};
  Finder next_close_reading{text, kCloseReading};
  for (std::size_t at = 0; at < text.size();) {
    const std::string_view rest = text.substr(at);
    if (rest[0] == '\n') {
      bar = std::string_view::npos;
      done = at + 1;
      ++at;
    } else if (rest.starts_with(kOpenNote)) {
      // A gaiji (※［＃...］) is a character of the text that may be part
      // of a base: written as it is, but the base may run back over it.
      // One of Aozora's own markup characters stands for that character.
      const bool gaiji = at >= done + kGaiji.size() && text.substr(at - kGaiji.size(), kGaiji.size()) == kGaiji;
      const std::size_t begin = gaiji ? at - kGaiji.size() : at;
      const std::size_t close = next_close_note(at);
      const std::size_t lf = next_lf(at);
      if (close == std::string_view::npos || close > lf || close + kCloseNote.size() - begin > kMaxGiven) {
        at += kOpenNote.size();
        continue;
      }
      Given_span note{begin, close + kCloseNote.size(), {}, {}};
      if (gaiji) note.stands_for = Aozora_note_character(text.substr(note.begin, note.end - note.begin));
      spans.push_back(std::move(note));
      if (!gaiji) {
        done = close + kCloseNote.size();
        bar = std::string_view::npos;
      }
      at = close + kCloseNote.size();
    } else if (rest.starts_with(kBar)) {
      bar = at;
      at += kBar.size();
    } else if (rest.starts_with(kOpenReading)) {
      const std::size_t close = next_close_reading(at);
      const std::size_t lf = next_lf(at);
      const std::size_t reading = at + kOpenReading.size();
      if (close == std::string_view::npos || close > lf) {
        // No reading closes on this line: the 《 is the text's own.
        at = reading;
        continue;
      }
      std::size_t start = at;
      std::size_t base = at;
      if (bar != std::string_view::npos && bar + kBar.size() < at) {
        start = bar;
        base = bar + kBar.size();
      } else {
        start = base = Aozora_kanji_start(text, at, done, spans);
      }
      if (base < at && reading < close && close + kCloseReading.size() - start <= kMaxGiven) {
        // The gaiji of the base are part of its span.
        while (!spans.empty() && spans.back().begin >= start) spans.pop_back();
        spans.push_back(One_pair(start, close + kCloseReading.size(), Aozora_notes_read(text.substr(base, at - base)),
                                 Aozora_notes_read(text.substr(reading, close - reading))));
        done = close + kCloseReading.size();
        bar = std::string_view::npos;
        at = done;
      } else {
        at = reading;
      }
    } else {
      ++at;
    }
  }
  return spans;
}

// base(reading) and base（reading） after a run of kanji (parens), or
// base[reading] (brackets) after a run of kanji or from the blank that
// starts the word. `opening` and `closing` are pairs of brackets.
Spans Bracketed_readings(std::string_view text, std::initializer_list<std::pair<std::string_view, std::string_view>> brackets,
                         bool blank_starts_word) {
  Spans spans;
  std::size_t done = 0;
  for (std::size_t at = 0; at < text.size();) {
    const std::string_view rest = text.substr(at);
    const auto pair = std::find_if(brackets.begin(), brackets.end(),
                                   [&](const auto& p) { return rest.starts_with(p.first); });
    if (rest[0] == '\n') done = at + 1;
    if (pair == brackets.end()) {
      ++at;
      continue;
    }
    const std::size_t reading = at + pair->first.size();
    // The reading runs up to the first character that is not kana.
    std::size_t end = reading;
    while (end < text.size() && !text.substr(end).starts_with(pair->second)) {
      const utf8::Char c = utf8::Decode(text, end);
      if (c.code == utf8::kInvalid || !(IsHiragana(c.code) || IsKatakana(c.code) || c.code == 0x30FC || c.code == '?')) break;
      end += c.length;
    }
    if (end == text.size() || !text.substr(end).starts_with(pair->second) ||
        !Is_reading(text.substr(reading, end - reading))) {
      at = reading;
      continue;
    }
    std::size_t start = at;
    std::size_t base = at;
    if (blank_starts_word) {
      // Back to a blank across the characters of one word.
      std::size_t back = at;
      while (back > done) {
        const auto [lead, code] = Char_before(text, back);
        if (code == ' ' || lead < done || Breaks_word(code)) break;
        back = lead;
      }
      if (back > done && back < at && text[back - 1] == ' ') {
        start = back - 1;
        base = back;
      }
    }
    if (base == at) start = base = Kanji_run_start(text, at, done);
    const std::size_t after = end + pair->second.size();
    if (base < at && after - start <= kMaxGiven) {
      spans.push_back(One_pair(start, after, text.substr(base, at - base), text.substr(reading, end - reading)));
      done = after;
    }
    at = after;
  }
  return spans;
}

// Kugiri1 base Kakko1 reading Kakko2 Kugiri2, on one line. A reading
// mark without its base (Kakko1 reading Kakko2, and Kugiri2 if it
// follows) is written as it is: no base holds it.
Spans Markup_readings(std::string_view text, const Config& m) {
  Spans spans;
  if (m.Kakko1.empty() || m.Kakko2.empty()) return spans;
  std::size_t done = 0;        // no span starts before this
  std::size_t line = 0;        // start of the line of `at`
  Finder next_lf{text, "\n"};
  Finder next_close{text, m.Kakko2};
  Finder next_open{text, m.Kakko1};
  Kana_run kana_run{text};
  for (std::size_t at = next_open(0); at != std::string_view::npos; at = next_open(at + 1)) {
    for (std::size_t lf = next_lf(line); lf < at; lf = next_lf(line)) line = lf + 1;
    done = std::max(done, line);
    const std::size_t reading = at + m.Kakko1.size();
    const std::size_t close = next_close(reading);
    if (close == std::string_view::npos) break;
    const bool is_reading = text.substr(reading, close - reading) == "?" ||
                            (close > reading && kana_run(reading) >= close);
    if (!is_reading || close - at > kMaxGiven) continue;
    const std::size_t after = close + m.Kakko2.size();
    if (!text.substr(after).starts_with(m.Kugiri2)) {
      spans.push_back(Given_span{at, after, {}, {}});
      done = after;
      at = after - 1;
      continue;
    }
    std::size_t start = at;
    std::size_t base = at;
    if (m.Kugiri1.empty()) {
      start = base = Kanji_run_start(text, at, done);
    } else {
      const std::size_t group = text.substr(done, at - done).rfind(m.Kugiri1);
      if (group != std::string_view::npos) {
        start = done + group;
        base = start + m.Kugiri1.size();
      }
    }
    done = after + m.Kugiri2.size();
    if (base >= at || done - start > kMaxGiven) {
      spans.push_back(Given_span{at, done, {}, {}});
    } else {
      spans.push_back(One_pair(start, done, text.substr(base, at - base), text.substr(reading, close - reading)));
    }
    at = done - 1;
  }
  return spans;
}

}  // namespace

std::vector<Given_span> Given_readings(std::string_view text, const Notation& notation) {
  if (!notation.format) return Markup_readings(text, notation.markup);
  switch (*notation.format) {
    case Format::ruby:
    case Format::rp:
      return Ruby_elements(text);
    case Format::aozora:
      return Aozora_readings(text);
    case Format::brackets:
      return Bracketed_readings(text, {{"[", "]"}}, true);
    case Format::parens:
      return Bracketed_readings(text, {{"(", ")"}, {"（", "）"}}, false);
  }
  return {};
}
