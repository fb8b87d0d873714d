#pragma once
// Standard output and standard error as the user sees them: a terminal
// (Windows' console) or a file or a pipe.

#include <string_view>

// True when standard error is a terminal, where a line may update itself.
bool Stderr_is_terminal();

// True when standard output is a Windows console, which shows characters,
// not bytes: its text goes through Write_console. Never on POSIX, where a
// terminal takes the bytes.
bool Stdout_is_console();

// True when standard output is a terminal (on Windows, a console), which
// binary output would fill with noise.
bool Stdout_is_terminal();

// True when standard output is a file on disk (not a pipe, a terminal or
// a device): a reader that takes the output whole or not at all.
bool Stdout_is_file();

// Writes UTF-8 text to the console of standard output as characters (a
// byte that is no UTF-8 shows as U+FFFD); false when it cannot.
bool Write_console(std::string_view utf8);

// A closed output pipe makes a write fail with EPIPE instead of ending the
// process with a signal, so that the command can end as it chooses.
void Ignore_broken_pipe();
