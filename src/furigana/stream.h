#pragma once
// Standard input that is a pipe, annotated as it comes: output starts
// before the input ends, and memory stays bounded whatever its length.
// Lines are analysed independently, and a line longer than the analyser
// takes at once is cut where the whole text would be cut, so the output is
// the same, byte for byte, as when the input is read whole.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "furigana/chunk_ends.h"
#include "furigana/encoding.h"

// How much of `pending` (UTF-8) can be annotated now: up to the end of the
// last chunk (of `chunk_ends`) that more input could not change (after an
// LF, or inside a long line where what decides the chunk's end is here).
// All of it at the end of the input.
std::size_t Complete_prefix(std::string_view pending, bool at_end, const Line_chunk_ends& chunk_ends);

// Reads standard input as it comes, decodes it from `encoding` (a
// character cut by the end of a block waits for the next), and gives
// `annotate` of each complete prefix to `deliver` as soon as it is there,
// with the count of bytes read so far; a long line is cut at one of its
// `chunk_ends`, the chunks `annotate` does it in. `first_block` sees the
// first bytes read (for a hint about their encoding). False when reading
// fails (`error` says why) or `deliver` returns false (then `error` is
// empty and the rest of the input is left unread).
bool Annotate_stream(Encoding encoding, const std::function<std::string(std::string_view)>& annotate,
                     const Line_chunk_ends& chunk_ends, const std::function<void(std::string_view)>& first_block,
                     const std::function<bool(std::string&&, std::uint64_t)>& deliver, std::string& error);
