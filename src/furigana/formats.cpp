#include "furigana/formats.h"

#include "sub/readings/script.h"
#include "text/utf8.h"

namespace {

using Spans = std::vector<std::pair<std::size_t, std::size_t>>;

// Start of the run of kanji that ends at `end`; `end` when there is none.
std::size_t Kanji_run_start(std::string_view text, std::size_t end) {
  std::size_t start = end;
  while (start > 0) {
    std::size_t lead = start - 1;
    while (lead > 0 && (static_cast<unsigned char>(text[lead]) & 0xC0) == 0x80 && start - lead < 4) --lead;
    const utf8::Char c = utf8::Decode(text, lead);
    if (lead + c.length != start || c.code == utf8::kInvalid || !IsKanji(c.code)) break;
    start = lead;
  }
  return start;
}

// True for a reading as the command writes one: kana and ー, or "?".
bool Is_reading(std::string_view s) {
  if (s == "?") return true;
  if (s.empty()) return false;
  for (std::size_t i = 0; i < s.size();) {
    const utf8::Char c = utf8::Decode(s, i);
    if (c.code == utf8::kInvalid || !(IsHiragana(c.code) || IsKatakana(c.code) || c.code == 0x30FC)) return false;
    i += c.length;
  }
  return true;
}

Spans Ruby_elements(std::string_view text) {
  Spans spans;
  for (std::size_t at = text.find("<ruby"); at != std::string_view::npos; at = text.find("<ruby", at + 1)) {
    const char after = at + 5 < text.size() ? text[at + 5] : '\0';
    if (after != '>' && after != ' ' && after != '\t' && after != '\n') continue;
    const std::size_t close = text.find("</ruby>", at);
    if (close == std::string_view::npos) break;
    spans.emplace_back(at, close + 7);
    at = close + 6;
  }
  return spans;
}

Spans Aozora_readings(std::string_view text) {
  Spans spans;
  std::size_t done = 0;  // no span starts before this
  for (std::size_t open = text.find("《"); open != std::string_view::npos; open = text.find("《", open + 1)) {
    const std::size_t close = text.find("》", open);
    const std::size_t lf = text.find('\n', open);
    if (close == std::string_view::npos || (lf != std::string_view::npos && lf < close)) continue;
    // ｜ marks where the base starts; without it the base is the kanji
    // just before 《.
    std::size_t start = open;
    const std::size_t bar = text.rfind("｜", open);
    const std::size_t line = text.rfind('\n', open);
    if (bar != std::string_view::npos && bar >= done && (line == std::string_view::npos || bar > line) &&
        text.substr(bar, open - bar).find("》") == std::string_view::npos && open > bar + 3) {
      start = bar;
    } else {
      start = Kanji_run_start(text, open);
    }
    if (start == open || start < done) continue;
    spans.emplace_back(start, close + 3);
    done = close + 3;
    open = close;
  }
  return spans;
}

// base[reading] (brackets) or kanji(reading) (parens).
Spans Bracketed_readings(std::string_view text, char opening, char closing, bool blank_before) {
  Spans spans;
  std::size_t done = 0;
  for (std::size_t open = text.find(opening); open != std::string_view::npos; open = text.find(opening, open + 1)) {
    const std::size_t close = text.find(closing, open);
    if (close == std::string_view::npos) break;
    if (!Is_reading(text.substr(open + 1, close - open - 1))) continue;
    std::size_t start;
    if (blank_before) {
      // The base runs back to the blank that marks the word's start, or
      // to the start of the line.
      const std::size_t blank = text.find_last_of(" \n", open == 0 ? 0 : open - 1);
      start = blank == std::string_view::npos ? 0 : blank;
      if (blank != std::string_view::npos && text[blank] == '\n') ++start;
      const std::size_t base = start < text.size() && text[start] == ' ' ? start + 1 : start;
      if (base >= open || base < done || text.substr(base, open - base).find_first_of("[]") != std::string_view::npos) {
        continue;
      }
    } else {
      start = Kanji_run_start(text, open);
      if (start == open || start < done) continue;
    }
    spans.emplace_back(start, close + 1);
    done = close + 1;
    open = close;
  }
  return spans;
}

}  // namespace

std::optional<Format> Parse_format(std::string_view name) {
  if (name == "ruby") return Format::ruby;
  if (name == "rp") return Format::rp;
  if (name == "aozora") return Format::aozora;
  if (name == "brackets") return Format::brackets;
  if (name == "parens") return Format::parens;
  return std::nullopt;
}

std::string_view Format_names() { return "ruby, rp, aozora, brackets, parens"; }

Config Format_markup(Format format) {
  switch (format) {
    case Format::ruby:
      return Ruby_config();
    case Format::rp:
      return Config{"<rp>(</rp><rt>", "</rt><rp>)</rp>", "<ruby>", "</ruby>"};
    case Format::aozora:
      return Config{"《", "》", "｜", ""};
    case Format::brackets:
      return Config{"[", "]", " ", ""};
    case Format::parens:
      return Config{"(", ")", "", ""};
  }
  return Ruby_config();
}

std::vector<std::pair<std::size_t, std::size_t>> Annotated_spans(std::string_view text, Format format) {
  switch (format) {
    case Format::ruby:
    case Format::rp:
      return Ruby_elements(text);
    case Format::aozora:
      return Aozora_readings(text);
    case Format::brackets:
      return Bracketed_readings(text, '[', ']', true);
    case Format::parens:
      return Bracketed_readings(text, '(', ')', false);
  }
  return {};
}
