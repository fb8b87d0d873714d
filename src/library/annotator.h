#pragma once
// An annotator of the library: the settings of furigana_open (furigana.h)
// read once, its own dictionaries loaded with its words, and the
// annotation of a text as the command gives it for the same settings.
// Only read after Open_annotator: threads share one without locks.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "furigana/formats.h"
#include "sub/analysis/models.h"
#include "sub/config.h"
#include "sub/gcsv/gcsv.h"
#include "sub/reading.h"

struct Annotator_settings {
  std::string reading;  // "improved" or "standard"; empty: improved
  std::string format;   // a format name; empty: `markup` when given, else ruby
  std::optional<Config> markup;
  std::string known;               // as --known; empty: none
  std::vector<std::string> words;  // words files
  std::string dictionary;          // ipadic, unidic, both or a folder; empty: ipadic
};

struct Annotator {
  std::optional<Format> format;  // or `markup`
  Config markup;
  Csvlist csvlist;
  std::shared_ptr<const Dictionary_models> models;
  Reading reading;       // its models are `models`
  std::string warnings;  // words lines left out, each ending in LF
};

enum class Open_error { none, options, dictionary, words };

struct Opened {
  std::unique_ptr<Annotator> annotator;  // null on failure
  Open_error error = Open_error::none;
  std::string message;
};

// The annotator of `settings`. Two with the same dictionary and words
// share the loaded dictionaries.
Opened Open_annotator(const Annotator_settings& settings);

// `text` annotated as `furigana --format F` (or, with a markup of its own,
// as the command with a settings file of that markup) annotates it.
std::string Annotate(const Annotator& annotator, std::string_view text);
