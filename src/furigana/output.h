#pragma once
// Where the command's text goes: standard output in UTF-8 or Shift_JIS
// bytes, or, on a Windows console, as characters. A reader that has gone
// away (a closed pipe) ends the writing quietly.

#include <cstdio>
#include <string>
#include <string_view>

#include "furigana/encoding.h"
#include "text/sjis_encode.h"

struct Output {
  Encoding encoding = Encoding::utf8;  // of the bytes; a console takes characters
  bool console = false;                // standard output is a Windows console
  Sjis_encoder sjis;                   // what Shift_JIS could not hold so far
  bool closed = false;                 // the reader went away: nothing more is written
  int error = 0;                       // errno of a write that failed otherwise
  std::string* collect = nullptr;      // the bytes go here instead (--output), written at the end
};

/// The output of this process: its encoding, and whether standard output
/// is a console. `html`: characters Shift_JIS cannot hold become numeric
/// character references.
Output Standard_output(Encoding encoding, bool html);

/// Writes UTF-8 `text`; false when it could not (then `closed` or `error`
/// says why, and later writes do nothing and fail too).
bool Write(Output& output, std::string_view text);

/// The line for standard error (with its LF) about the characters
/// Shift_JIS could not hold; empty when there were none.
std::string Unmapped_warning(const Output& output);

/// A document that declares itself UTF-8 (its first charset=...), declared
/// in the output's encoding instead.
void Declare_charset(std::string& document, const Output& output);
