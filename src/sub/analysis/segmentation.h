#pragma once
// A whole text cut into tokens once and kept for more than one pass over
// it (the preview and the settings markup of one request). The analyser
// behind it is the engine's own business: nothing here names MeCab.

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sub/analysis/dictionary.h"
#include "sub/reading.h"
#include "sub/user_word.h"

// Longest piece of text handed to the analyser at once: one lattice over a
// whole long text costs hundreds of bytes per input byte.
inline constexpr std::size_t kMaxChunk = 65536;

// Longest run of characters that the analyser may see as one character
// category (anything but blanks and ordinary kanji) within one chunk. Its
// time grows with the square of such a run; real text never comes near this.
inline constexpr std::size_t kMaxRun = 128;

struct Dictionary_status {
  bool ready = false;
  std::string message;             // why it is not ready
  std::vector<std::string> tried;  // directories searched, in order
};

// Chooses the dictionaries the improved readings use (the standard
// readings use IPADIC alone: a caller in the standard mode leaves the
// choice at IPADIC). Call before the dictionaries are first used; false
// when they are loaded already.
bool Set_dictionary(const Dictionary_setting& setting);

// The dictionaries chosen.
Dictionary_choice Dictionary_in_use();

// Loads the dictionary on the first call (exactly once, whichever thread
// comes first) and reports the outcome to every caller.
const Dictionary_status& Prepare_dictionary();

// Prepare_dictionary for the annotation: true when it is ready; otherwise
// the first such call says why on standard error, and the caller goes on
// without readings.
bool Dictionary_ready();

// True when one of the dictionary directories holds the dictionary's
// files; it is not loaded. Otherwise `message` says where it was looked for.
bool Dictionary_present(std::string& message);

// Has the dictionary know `words`, with their readings, as proper nouns
// that win over any split of their characters: compiled into a user
// dictionary, or taken from the user's cache when the same words were
// compiled for the same dictionary before. Call before the dictionary is
// first used. Words that the dictionary cannot take are left out and told
// in `report` ("PATH:LINE: why", one a line). False, and why, when it
// cannot be done; the analysis then goes on without them.
bool Use_user_words(const std::vector<User_word>& words, std::string& report, std::string& error);

// End of the chunk that starts at `begin`: just after the next LF, or
// earlier so that no chunk exceeds kMaxChunk bytes (cut after the last
// sentence end or blank that fits, else at the last character boundary),
// or earlier still after kMaxRun characters of one long run.
std::size_t Chunk_end(std::string_view text, std::size_t begin);

// Texts shorter than this are done on the calling thread alone: starting
// work on other threads would cost more than it saves.
inline constexpr std::size_t kParallelMin = 256 * 1024;

// [begin, end) of the parts `text` is done in, each on a thread of its own
// (Run_tasks): one part for a short text or one thread (Jobs()); otherwise
// parts of whole chunks, a few per thread.
std::vector<std::pair<std::size_t, std::size_t>> Plan_parts(std::string_view text);

// One token in eight bytes, as a long request has millions of them. A
// token's surface follows the one before. Bits 0-15: the surface's length
// less one (a chunk, and so a token, is at most 64 KiB). Bits 16-62: one
// more than the index of the token's reading in Segmentation::readings;
// zero when the token has no reading. Bit 63: the token is a word of the
// user's (Piece_user_word).
struct Piece {
  std::uint64_t bits;
};

inline constexpr std::uint64_t kPieceUserWord = std::uint64_t{1} << 63;

// The tokens of one part of the text, [begin, end): a long text is cut
// into parts of whole chunks, done at the same time. A part without
// pieces is its text as it is, without readings: the whole text, when
// there is no dictionary, or an empty one.
struct Segment_part {
  std::size_t begin = 0;
  std::size_t end = 0;
  // A deque grows without copying, which keeps the peak memory of a long
  // request low.
  std::deque<Piece> pieces;
  // The distinct readings of the part (katakana, as the analyser gives
  // them), each stored once, owned here.
  std::deque<std::string> readings;
};

struct Segmentation {
  bool ready = false;  // false: no dictionary; one part without pieces
  std::vector<Segment_part> parts;  // in text order, joining to the whole text; one at least
};

// The segmentation of `text` without a dictionary: one part, the whole
// text, without pieces.
Segmentation Unanalysed(std::string_view text);

inline std::size_t Piece_length(Piece p) { return static_cast<std::size_t>(p.bits & 0xFFFF) + 1; }

// True when the token is a word of the user's words files.
inline bool Piece_user_word(Piece p) { return (p.bits & kPieceUserWord) != 0; }

// The token's katakana reading; empty when it has none.
inline std::string_view Piece_reading(const Segment_part& part, Piece p) {
  const std::uint64_t index = (p.bits & ~kPieceUserWord) >> 16;
  if (index == 0) return {};
  return part.readings[static_cast<std::size_t>(index - 1)];
}

// The tokens of `text`, whose surfaces join to exactly the text;
// Unanalysed(text) when the dictionary cannot be loaded. A long text is
// done on several threads (Jobs()), with the same result. In the improved
// mode a number and its counter, and a kanji and the 々 that repeats it,
// are one token with the reading of the whole.
Segmentation Segment(std::string_view text, const Reading& readmode = {});
