#pragma once

#include <cstddef>
#include <cstdio>

// Puts standard input and output into binary mode, so that no byte is
// added or dropped on the way (Windows' text mode turns LF into CR LF).
void Set_binary_stdio();

// True when standard input is a pipe (or a terminal, or a socket): input
// that may go on for ever, and is best answered as it comes.
bool Stdin_is_stream();

// Reads what standard input has, up to `size` bytes, waiting only until
// some bytes are there: their count, 0 at the end of the input, -1 on an
// error (errno says which).
long Read_stdin(char* buffer, std::size_t size);

// The bytes a regular file open as `f` has past the current position
// (what a read to its end is likely to get); 0 for a pipe, a terminal or
// an empty file.
std::size_t File_size(std::FILE* f);
