#pragma once
// A whole text annotated in pieces on every thread, each piece's
// annotation handed on in order as soon as it and those before it are
// done: output starts early, a reader that goes away stops the work, and
// the threads wait for each other only when a slow piece holds up 2 ×
// Jobs() pieces done after it, which is all the memory they take. The
// pieces end where the annotation cuts the text anyway (after an LF, or at
// the end of a chunk of a long line), so the bytes are the same as for the
// text at once.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "furigana/chunk_ends.h"

// About how many bytes of text a piece has: small enough that the threads
// end close together and the first output comes early, large enough that
// a piece costs nothing to hand on.
inline constexpr std::size_t kPieceSize = 64 * 1024;
// The least the pieces get toward the end of a text done on several threads.
inline constexpr std::size_t kLastPieceSize = 8 * 1024;

/// [begin, end) of the pieces of `text`, in order, covering it: about
/// `size` bytes each, and on several threads (Jobs) smaller toward the end.
/// A line longer than a piece is cut at one of its `chunk_ends`.
std::vector<std::pair<std::size_t, std::size_t>> Plan_pieces(std::string_view text, const Line_chunk_ends& chunk_ends,
                                                             std::size_t size = kPieceSize);

/// Annotates the pieces of `text` with `annotate` on every thread
/// (Run_tasks_in_order) and gives each result to `deliver` in order, with the end
/// of its piece in `text`. When `deliver` returns false the pieces not yet
/// begun are skipped and the result is false. `annotate` runs on any
/// thread; `deliver` on one at a time. `chunk_ends` are the chunks that
/// `annotate` does a line in.
bool Annotate_pieces(std::string_view text, const std::function<std::string(std::string_view)>& annotate,
                     const Line_chunk_ends& chunk_ends, const std::function<bool(std::string&&, std::size_t)>& deliver);
