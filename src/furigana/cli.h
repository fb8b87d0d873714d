#pragma once

// The furigana command: annotates the concatenation of its files (or
// standard input) and writes the result to standard output. Returns the
// exit status.
int Run_furigana(int argc, char** argv);
