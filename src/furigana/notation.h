#pragma once
// Readings a text already gives itself, in one of the notations the
// command writes: HTML ruby, Aozora Bunko's ｜base《reading》, base[reading]
// or base(reading), or a settings file's markup. They are found, kept as
// they are or written again in the output's notation, and only the text
// between them is annotated.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "furigana/formats.h"
#include "sub/config.h"

// How readings are written: one of the formats, or a settings file's own
// markup (no format).
struct Notation {
  std::optional<Format> format;
  Config markup;
};

Notation Format_notation(Format format);

// The notation of a settings file's markup: the format whose markup it is
// (HTML ruby by default), or the markup alone.
Notation Markup_notation(const Config& markup);

// The notations --from reads: aozora, ruby (with or without <rp>),
// parens, brackets; nothing for another name.
std::optional<Format> Parse_from(std::string_view name);

// "aozora, ruby, parens, brackets"
std::string_view From_names();

struct Given_pair {
  std::string base;
  std::string reading;
};

// [begin, end) of the text, markup included, that gives readings: each
// base with its reading, in order. A span without pairs is written as it
// is in every notation: an Aozora note ［＃...］, or an HTML ruby element
// that is not plain bases and readings.
struct Given_span {
  std::size_t begin = 0;
  std::size_t end = 0;
  std::vector<Given_pair> pairs;
};

// The spans of `text` that give readings in `notation`, in order, apart:
//  - ruby: <ruby>base<rt>reading</rt></ruby>, with <rp> and <rb>, several
//    bases in one element;
//  - aozora: ｜base《reading》, kanji《reading》 (the run of kanji, 々, 〆
//    and ヶ before 《, a gaiji ※［＃...］ among them) on one line, and the
//    notes ［＃...］;
//  - parens: kanji(reading) and kanji（reading）;
//  - brackets: " base[reading]" (from the blank that starts the word, the
//    blank included) and kanji[reading];
//  - a settings file's markup: Kugiri1 base Kakko1 reading Kakko2 Kugiri2
//    on one line (the kanji before Kakko1 when Kugiri1 is empty); none
//    when Kakko1 or Kakko2 is empty.
// A reading in brackets, parentheses or a settings file's markup must be
// kana (or "?") to count.
std::vector<Given_span> Given_readings(std::string_view text, const Notation& notation);

// Which readings of a text are taken as given: those in the output's
// notation, kept as they are, and those in `from` (--from), written in the
// output's notation (as they are when it is the same).
struct Given_notations {
  Notation out;
  std::optional<Notation> from;
};

// The text with its given readings, and `annotate` of the text between
// them. The spans are found in the whole text.
std::string Annotate_given(std::string_view text, const Given_notations& notations,
                           const std::function<std::string(std::string_view)>& annotate);

// The same, with the spans found within each chunk the analyser cuts the
// text into (Chunk_end), and consecutive chunks without any annotated at
// once: a text through a pipe, annotated as it comes in whole chunks, gives
// the same bytes as the whole text.
std::string Annotate_given_by_chunks(std::string_view text, const Given_notations& notations,
                                     const std::function<std::string(std::string_view)>& annotate);
