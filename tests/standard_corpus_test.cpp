// The standard readings stay what they have always been: texts of every
// style, annotated before the improved mode existed, come out byte for
// byte the same.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "fixture_table.h"
#include "sub/output/gokana.h"

namespace {

std::string Slurp(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  EXPECT_TRUE(f) << path;
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

TEST(StandardCorpus, OutputIsUnchanged) {
  const std::string root = FURIGANA_SOURCE_DIR;
  const std::string standard = root + "/tests/data/standard/";
  const std::pair<std::string, std::string> texts[] = {
      {root + "/samples/sample.txt", standard + "sample.expected"},
      {standard + "gold-conversation.txt", standard + "gold-conversation.expected"},
      {standard + "gold-news.txt", standard + "gold-news.expected"},
      {standard + "gold-instructions.txt", standard + "gold-instructions.expected"},
      {standard + "gold-fiction.txt", standard + "gold-fiction.expected"},
  };
  for (const auto& [input, expected] : texts) {
    const std::string text = Slurp(input);
    ASSERT_FALSE(text.empty()) << input;
    EXPECT_TRUE(Gokana(Ruby_config(), text, Builtin_table()) == Slurp(expected)) << input;
  }
}

}  // namespace
