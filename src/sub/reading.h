#pragma once
// How readings are found, beyond the markup: what the engine reads of the
// settings file's section `reading` and the command's options, made by
// Prepare_reading (prepare/prepare.h); the default is the standard reading,
// which the host and stored settings rely on.

#include <cstdint>
#include <string>
#include <vector>

struct Dictionary_models;

enum class Reading_mode {
  standard,  // the reading alignment the host has always shown
  improved,  // kana-anchored alignment, numbers with counters, 々, variant kanji
};

struct Reading {
  Reading_mode Mode = Reading_mode::standard;
  // The kanji the reader knows (code points, sorted): a word of known kanji
  // only gets no reading, and a known kanji no reading of its own. Empty:
  // every word is annotated.
  std::vector<std::int32_t> Known;
  // The dictionaries to analyse with (sub/analysis/models.h), owned by the
  // caller; none: the process's own (segmentation.h).
  const Dictionary_models* models = nullptr;
};

inline Reading Improved_reading() {
  Reading reading;
  reading.Mode = Reading_mode::improved;
  return reading;
}
