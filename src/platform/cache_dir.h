#pragma once

#include <string>

// The folder where the programs keep what they can make again (the user's
// words, compiled), as UTF-8, made when it is missing, and writable by
// this user alone:
// - Linux: $XDG_CACHE_HOME/furigana or ~/.cache/furigana; without either,
//   furigana-UID in $TMPDIR or /tmp, made with mode 0700 and used only
//   when it is a folder of this user's that no one else may write to;
//   when that name is taken by anything else, a fresh folder of this
//   run's own.
// - Windows: %LOCALAPPDATA%\furigana, or %TEMP%\furigana (both the user's
//   own); never a folder that users share.
// Empty, with `error` saying why, when there is none.
std::string Program_cache_dir(std::string& error);
