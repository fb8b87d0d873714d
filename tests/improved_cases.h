#pragma once
// Sentences and what the improved readings make of them, in ruby markup or
// in the notation of --format aozora, through Gokana as the programs call
// it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture_table.h"
#include "sub/config.h"
#include "sub/output/gokana.h"
#include "sub/reading.h"

struct Improved_case {
  std::string text;
  std::string want;
};

// The markup of --format aozora.
inline Config Aozora_config() { return Config{"《", "》", "｜", ""}; }

inline void Expect_improved(const Config& markup, const std::vector<Improved_case>& cases) {
  const Reading readmode = Improved_reading();
  for (const Improved_case& c : cases) {
    EXPECT_EQ(Gokana(markup, c.text, Builtin_table(), readmode), c.want) << c.text;
  }
}
