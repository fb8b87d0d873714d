#pragma once
// Where the chunks of a line end as the command annotates it: where the
// analyser cuts it, or, when readings the text gives are kept
// (Given_chunk_ends), never inside one. A text cut where a line ends or at
// one of these gives the same bytes as the whole text, so a long text is
// cut there into pieces for the threads, and a pipe into what is answered
// at once.

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "furigana/notation.h"
#include "sub/analysis/segmentation.h"

// The ends of the chunks of `line` (a line, or the rest of one from where
// a chunk ends), the last at its end.
using Line_chunk_ends = std::function<std::vector<std::size_t>(std::string_view line)>;

// Chunk_end after Chunk_end over `line`.
std::vector<std::size_t> Analyser_chunk_ends(std::string_view line);

// How far from a chunk's start the text decides where the chunk ends: the
// analyser's window and the character at its end, and a given reading
// around that end.
inline constexpr std::size_t kChunkEndDecided = kMaxChunk + 4 + kMaxGiven;
