#pragma once
// How readings are found, beyond the markup: the settings file's section
// `reading` and the command's options set it; the default is the standard
// reading, which the host and stored settings rely on.

#include <string>
#include <vector>

enum class Reading_mode {
  standard,  // the reading alignment the host has always shown
  improved,  // kana-anchored alignment, numbers with counters, 々, variant kanji
};

struct Reading {
  Reading_mode Mode = Reading_mode::standard;
  // The user's words files (key Words, separated by ";"), each relative to
  // the folder of the settings file or absolute; read at start-up.
  std::vector<std::string> Words;
};
