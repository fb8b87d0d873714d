// The user's words as a compiled MeCab user dictionary, and its cache.

#include <gtest/gtest.h>

#include <filesystem>

#include "scratch.h"
#include "sub/kana/analyser.h"

namespace {

namespace fs = std::filesystem;

TEST(UserWords, CsvHasProperNounsAndQuotesWhereNeeded) {
  EXPECT_EQ(User_dictionary_csv({{"大谷翔平", "オオタニショウヘイ"}, {"A,B\"C", "エー"}}).csv,
            "大谷翔平,1288,1288,-20000,名詞,固有名詞,一般,*,*,*,大谷翔平,オオタニショウヘイ,オオタニショウヘイ\n"
            "\"A,B\"\"C\",1288,1288,-20000,名詞,固有名詞,一般,*,*,*,\"A,B\"\"C\",エー,エー\n");
}

TEST(UserWords, CompiledOnceThenTakenFromTheCache) {
  const Scratch scratch;
  const std::string cache = scratch.path("cache");
  const std::string dir = System_dictionary_dir();
  ASSERT_FALSE(dir.empty());
  const std::vector<User_word> words = {{"大谷翔平", "オオタニショウヘイ"}, {"羽生結弦", "ハニュウユヅル"}};
  User_dictionary first, again, other, repaired;
  std::string error;
  ASSERT_TRUE(Compile_user_dictionary(words, dir, cache, first, error)) << error;
  EXPECT_FALSE(first.from_cache);
  EXPECT_TRUE(fs::exists(first.path));
  ASSERT_TRUE(Compile_user_dictionary(words, dir, cache, again, error)) << error;
  EXPECT_TRUE(again.from_cache);
  EXPECT_EQ(again.path, first.path);

  // Other words, another dictionary.
  ASSERT_TRUE(Compile_user_dictionary({{"大谷翔平", "オオヤショウヘイ"}}, dir, cache, other, error)) << error;
  EXPECT_FALSE(other.from_cache);
  EXPECT_NE(other.path, first.path);

  // A damaged file, or a damaged checksum, is compiled anew.
  for (const char* damage : {"dic", "sum", "truncate"}) {
    const std::string target = damage == std::string("sum") ? first.path.substr(0, first.path.size() - 3) + "sum"
                                                            : first.path;
    std::string bytes = Slurp(target);
    ASSERT_GT(bytes.size(), 8u);
    if (damage == std::string("truncate")) {
      bytes.resize(bytes.size() / 2);
    } else {
      bytes[bytes.size() / 2] ^= 0x20;
    }
    Spit(target, bytes);
    ASSERT_TRUE(Compile_user_dictionary(words, dir, cache, repaired, error)) << error;
    EXPECT_FALSE(repaired.from_cache) << damage;
    ASSERT_TRUE(Compile_user_dictionary(words, dir, cache, repaired, error)) << error;
    EXPECT_TRUE(repaired.from_cache) << damage;
  }
  // Nothing of a compile is left behind but the dictionaries and their sums.
  for (const auto& entry : fs::directory_iterator(cache)) {
    const std::string ext = entry.path().extension().string();
    EXPECT_TRUE(ext == ".dic" || ext == ".sum") << entry.path();
  }
}

TEST(UserWords, ACacheFolderThatCannotBeMadeIsTold) {
  const Scratch scratch;
  Spit(scratch.dir / "file", "x");
  User_dictionary dic;
  std::string error;
  EXPECT_FALSE(Compile_user_dictionary({{"山田", "ヤマダ"}}, System_dictionary_dir(), scratch.path("file") + "/cache", dic, error));
  EXPECT_NE(error.find("cannot make the cache folder"), std::string::npos) << error;
  EXPECT_TRUE(dic.path.empty());
}

}  // namespace
