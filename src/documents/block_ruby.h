#pragma once
// The ruby a block of text gets: its text analysed as a whole, each
// reading written where its base lies inside one text node, as inserts
// into the document that leave every byte of it in place.

#include <cstddef>
#include <string>
#include <vector>

#include "documents/markup.h"
#include "documents/text_runs.h"

// Markup to put into the document before its byte `at`: bytes
// [begin, begin + size) of the text of the inserts. Inserts at the same
// byte go in in their order.
struct Insertion {
  std::size_t at;
  std::size_t begin;
  std::size_t size;
};

// A document's inserts, their markup (UTF-8) in one string.
struct Inserts {
  std::vector<Insertion> places;
  std::string text;
};

// The opening tag of the ruby this tool writes; Strip_inserted_ruby knows it.
inline constexpr std::string_view kRubyOpen = "<ruby class=\"furigana\">";

// Appends the inserts of `block`'s readings to `out`, in document order
// within each word: `<ruby class="furigana">BASE<rt>READING</rt></ruby>`
// (with <rp> around the reading when the settings ask for it). A word
// whose base crosses the edge of a text node, or starts or ends inside a
// character reference, gets the readings of those of its kanji that lie
// inside one node, when the alignment gives them one by one, and none
// otherwise.
void Append_block_ruby(const Text_block& block, const Markup_settings& settings, Inserts& out);
