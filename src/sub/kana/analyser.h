#pragma once
// The morphological analyser: MeCab over the IPADIC dictionary that ships
// beside the programs. One dictionary for the process, prepared on first
// use; a cheap tagger and lattice per annotation call.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <mecab.h>

// Longest piece of text handed to MeCab at once: one lattice over a whole
// long text costs hundreds of bytes per input byte.
inline constexpr std::size_t kMaxChunk = 65536;

// Longest run of characters that MeCab may see as one character category
// (anything but blanks and ordinary kanji) within one chunk. MeCab's time
// grows with the square of such a run; real text never comes near this.
inline constexpr std::size_t kMaxRun = 128;

struct Dictionary_status {
  bool ready = false;
  std::string message;             // why it is not ready
  std::vector<std::string> tried;  // directories searched, in order
};

// Loads the dictionary on the first call (exactly once, whichever thread
// comes first) and reports the outcome to every caller.
const Dictionary_status& Prepare_dictionary();

// True when one of Dictionary_dirs() holds the dictionary's files; it is
// not loaded. Otherwise `message` says where it was looked for.
bool Dictionary_present(std::string& message);

// Directories searched for the dictionary: beside the executable first,
// then Debian's location.
std::vector<std::string> Dictionary_dirs();

struct Token {
  std::string_view surface;  // a piece of the analysed text, never empty
  std::string_view reading;  // katakana reading; empty when there is none
};

// The per-call analyser instance.
struct Analyser {
  std::unique_ptr<MeCab::Tagger> tagger;
  std::unique_ptr<MeCab::Lattice> lattice;
  std::deque<std::string> unquoted;  // readings that MeCab wrote quoted
  std::string sentence;              // the chunk, ended by a NUL, as MeCab reads it
};

// A fresh instance over the shared dictionary; empty pointers when the
// dictionary is not ready, which the first such call reports on standard
// error.
Analyser Make_analyser();

// End of the chunk that starts at `begin`: just after the next LF, or
// earlier so that no chunk exceeds kMaxChunk bytes (cut after the last
// sentence end or blank that fits, else at the last character boundary),
// or earlier still after kMaxRun characters of one long run.
std::size_t Chunk_end(std::string_view text, std::size_t begin);

// The tokens of a whole text, kept for more than one pass over it: eight
// bytes a token, as a long request has millions of them. A token's
// surface follows the one before; its reading is found through
// Piece_reading.
struct Piece {
  // Bits 0-15: the surface's length less one (a chunk, and so a token, is
  // at most 64 KiB). Bits 16-63: where the reading starts (a user-space
  // address fits 47 bits), or with bit 63 set, the index of a reading kept
  // in Segmentation::kept; zero when the token has no reading.
  std::uint64_t bits;
};
struct Segmentation {
  bool ready = false;  // false: no dictionary, no pieces
  // A deque grows without copying, which keeps the peak memory of a long
  // request low.
  std::deque<Piece> pieces;
  std::deque<std::string> kept;  // readings that MeCab wrote quoted
};
inline std::size_t Piece_length(Piece p) { return static_cast<std::size_t>(p.bits & 0xFFFF) + 1; }
std::string_view Piece_reading(const Segmentation& seg, Piece p);
Segmentation Segment(std::string_view text);

// Tokens of one chunk, whose surfaces join to exactly the chunk. Runs of
// bytes that MeCab skips (blanks) become tokens without a reading. The
// views stay valid until the next call with the same instance.
void Analyse_chunk(Analyser& t, std::string_view chunk, std::vector<Token>& tokens);
