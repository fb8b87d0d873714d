#pragma once
// Standard input that is a pipe, annotated as it comes: output starts
// before the input ends, and memory stays bounded whatever its length.
// Lines are analysed independently, and a line longer than the analyser
// takes at once is cut where the whole text would be cut, so the output is
// the same, byte for byte, as when the input is read whole.

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

// How much of `pending` (UTF-8) can be annotated now: up to the end of the
// last chunk that more input could not change (after an LF, or inside a
// long line where the analyser's window is complete). All of it at the end
// of the input.
std::size_t Complete_prefix(std::string_view pending, bool at_end);

// How much of `raw` Shift_JIS (which starts where a character starts) can
// be decoded now without cutting a character: all but a last lead byte, so
// that a long text without line breaks is decoded as it comes. All of it
// at the end of the input.
std::size_t Complete_sjis(std::string_view raw, bool at_end);

// Reads standard input as it comes and writes `annotate` of each complete
// prefix to `out` as soon as it is there. `first_block` sees the first
// bytes read (for a hint about their encoding). False when reading or
// writing fails; `error` says which.
bool Annotate_stream(std::FILE* out, bool shift_jis,
                     const std::function<std::string(std::string_view)>& annotate,
                     const std::function<void(std::string_view)>& first_block, std::string& error);
