#pragma once
// The markup that the annotation engine puts around readings.

#include <string>

struct Config {
  std::string Kakko1;   // before a reading
  std::string Kakko2;   // after a reading
  std::string Kugiri1;  // before an annotated group
  std::string Kugiri2;  // after an annotated group
};

// HTML ruby markup: the settings' defaults and the preview's fixed markup.
inline Config Ruby_config() { return Config{"<rt>", "</rt>", "<ruby>", "</ruby>"}; }
