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
#include "sub/analysis/segmentation.h"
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
// is in every notation: an Aozora note ［＃...］, an HTML ruby element
// that is not plain bases and readings, or a settings file's reading mark
// without a base before it; except a note that stands for one
// of Aozora's own markup characters (※［＃縦線、1-1-35］ for ｜), which
// another notation writes as that character (`stands_for`).
struct Given_span {
  std::size_t begin = 0;
  std::size_t end = 0;
  std::vector<Given_pair> pairs;
  std::string stands_for;
};

// The most bytes a given reading spans, its markup included: a longer one
// is not taken as given. So whether a reading is given is known from the
// text that far around it, and a pipe needs no more of a long line than
// that beyond what the analyser takes at once.
inline constexpr std::size_t kMaxGiven = kMaxChunk;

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
// kana (or "?") to count. A pair's base and reading are the text's
// characters: Aozora's notes of its markup characters read as those.
std::vector<Given_span> Given_readings(std::string_view text, const Notation& notation);

// Which readings of a text are taken as given: those in the output's
// notation, kept as they are, and those in `from` (--from), written in the
// output's notation (as they are when it is the same).
struct Given_notations {
  Notation out;
  std::optional<Notation> from;
};

// The text with its given readings, and `annotate` of the text between
// them. The spans are found in the whole text. The text's own characters
// that are markup in the output's notation are kept from `annotate` and
// written so that a reader tells them from readings: Aozora's 《 》 ｜ as
// their notes (※［＃始め二重山括弧、1-1-52］), and a notation's reading mark
// where it puts a mark before each word ([ of brackets) as it is, without
// one before it. So are the bases and readings written in the output's
// notation.
std::string Annotate_given(std::string_view text, const Given_notations& notations,
                           const std::function<std::string(std::string_view)>& annotate);

// The same, line by line: the spans are found in each line, which is then
// done chunk by chunk (Given_chunk_ends), and consecutive chunks without
// any are annotated at once. A text cut where a line ends or at one of
// these ends (a pipe, annotated as it comes, or a long text done in
// pieces) gives the same bytes as the whole text.
std::string Annotate_given_by_chunks(std::string_view text, const Given_notations& notations,
                                     const std::function<std::string(std::string_view)>& annotate);

// The ends of the chunks that Annotate_given_by_chunks does `line` in (a
// line, or the rest of one from where a chunk ends), the last at its end:
// where the analyser cuts it (Chunk_end), except that a cut that would
// fall inside a given reading, or inside a character kept from the
// analysis, moves to its end. Each end is decided by the text from the
// chunk's start to kMaxChunk + kMaxGiven bytes and a character past it.
std::vector<std::size_t> Given_chunk_ends(std::string_view line, const Given_notations& notations);
