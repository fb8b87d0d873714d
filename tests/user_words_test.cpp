// The user's words as a compiled MeCab user dictionary, and its cache.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>

#include "fixture_table.h"
#include "platform/cache_dir.h"
#include "scratch.h"
#include "sub/analysis/analyser.h"
#include "sub/analysis/segmentation.h"
#include "sub/analysis/user_dic.h"
#include "sub/output/gokana.h"
#include "sub/readings/known.h"

namespace {

namespace fs = std::filesystem;

std::set<std::string> Names(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

// Runs `body` in a child and returns its exit status (-1: it did not exit).
int In_child(const std::function<int()>& body) {
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) _exit(body());
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(UserWords, CsvHasProperNounsAndQuotesWhereNeeded) {
  EXPECT_EQ(User_dictionary_csv({{"大谷翔平", "オオタニショウヘイ"}, {"A,B\"C", "エー"}}).csv,
            "大谷翔平,1288,1288,-20000,名詞,固有名詞,一般,*,*,*,大谷翔平,オオタニショウヘイ,オオタニショウヘイ,user_word\n"
            "\"A,B\"\"C\",1288,1288,-20000,名詞,固有名詞,一般,*,*,*,\"A,B\"\"C\",エー,エー,user_word\n");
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

// MeCab's compiler reads a line into a buffer of 8 KiB: a longer one would
// end its reading there and lose every word after it. Such a word is left
// out and told; the words on both sides of it are compiled.
TEST(UserWords, WordsTooLongForTheCompilersLineAreLeftOutAndTold) {
  // Surfaces of n letters, each a line of its own length.
  const auto csv_of = [](std::size_t n) { return User_dictionary_csv({{std::string(n, 'A'), "ア"}}); };
  std::size_t fits = 4000;
  while (csv_of(fits + 1).lines == 1) ++fits;
  EXPECT_EQ(csv_of(fits).csv.size(), 8190u);
  const std::vector<User_word> words = {{"山田", "ヤマダ", "w.txt:1"},
                                        {std::string(fits + 1, 'A'), "ア", "w.txt:2"},
                                        {std::string(fits, 'A'), "ア", "w.txt:3"},
                                        {"田中", "タナカ", "w.txt:4"}};
  const User_csv csv = User_dictionary_csv(words);
  EXPECT_EQ(csv.lines, 3u);
  EXPECT_EQ(csv.report, "w.txt:2: the word makes a dictionary entry of 8192 bytes, more than the dictionary compiler reads (8191)\n");

  const Scratch scratch;
  User_dictionary dic;
  std::string error;
  // A dictionary that misses a word is never taken: all three are in it.
  ASSERT_TRUE(Compile_user_dictionary(words, System_dictionary_dir(), scratch.path("cache"), dic, error)) << error;
  EXPECT_EQ(dic.report, csv.report);
  // Nothing fits: nothing to compile, and why.
  EXPECT_FALSE(Compile_user_dictionary({words[1]}, System_dictionary_dir(), scratch.path("cache"), dic, error));
  EXPECT_EQ(error, "no word fits the dictionary");
}

// The compiler ends its process on what it cannot do; that end is not
// this process's, and nothing of the compile stays in the cache.
TEST(UserWords, ACompilerThatStopsIsToldAndThisProcessGoesOn) {
  const Scratch scratch;
  // A dictionary folder without its resource file, which the compiler
  // cannot do without.
  fs::create_directories(scratch.dir / "dic");
  fs::copy_file(fs::path(System_dictionary_dir()) / "matrix.bin", scratch.dir / "dic" / "matrix.bin");
  User_dictionary dic;
  std::string error;
  EXPECT_FALSE(Compile_user_dictionary({{"山田", "ヤマダ"}}, scratch.path("dic"), scratch.path("cache"), dic, error));
  EXPECT_EQ(error.rfind("the dictionary compiler failed on the words: ", 0), 0u) << error;
  EXPECT_NE(error.find("dicrc"), std::string::npos) << error;
  EXPECT_TRUE(dic.path.empty());
  EXPECT_EQ(Names(scratch.dir / "cache"), std::set<std::string>{});
}

// A full disk: the compiler writes its dictionary without looking, and a
// short one must not be cached as good.
TEST(UserWords, AShortDictionaryFromAFullDiskIsNotTaken) {
  const Scratch scratch;
  std::vector<User_word> words;
  for (int i = 0; i < 50; ++i) words.push_back({"単語" + std::to_string(i), "タンゴ"});
  const std::size_t csv_size = User_dictionary_csv(words).csv.size();
  const int status = In_child([&] {
    // Files may grow to the words' source, not to their dictionary.
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{csv_size + 64, csv_size + 64};
    setrlimit(RLIMIT_FSIZE, &limit);
    User_dictionary dic;
    std::string error;
    if (Compile_user_dictionary(words, System_dictionary_dir(), scratch.path("cache"), dic, error)) return 1;
    return error.rfind("the dictionary compiler failed on the words", 0) == 0 ? 0 : 2;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(Names(scratch.dir / "cache"), std::set<std::string>{});
}

// Several processes that start with the same words at once all end with
// them, and the cache with one dictionary.
TEST(UserWords, ProcessesCompilingTheSameWordsAtOnceAllGetThem) {
  const Scratch scratch;
  std::vector<User_word> words;
  for (int i = 0; i < 2000; ++i) words.push_back({"語" + std::to_string(i), "ゴ"});
  std::vector<pid_t> children;
  std::fflush(nullptr);
  for (int i = 0; i < 4; ++i) {
    const pid_t pid = fork();
    if (pid == 0) {
      User_dictionary dic;
      std::string error;
      const bool ok = Compile_user_dictionary(words, System_dictionary_dir(), scratch.path("cache"), dic, error);
      _exit(ok && fs::exists(dic.path) ? 0 : 1);
    }
    children.push_back(pid);
  }
  for (const pid_t pid : children) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const std::set<std::string> names = Names(scratch.dir / "cache");
  ASSERT_EQ(names.size(), 2u);
  EXPECT_TRUE(names.begin()->ends_with(".dic"));
  EXPECT_TRUE(names.rbegin()->ends_with(".sum"));
}

// A dictionary in the cache that cannot be replaced (Windows keeps one
// that a running program has loaded; here its place is a folder): this
// run's own is used, under a name of its own.
TEST(UserWords, ACachedDictionaryThatCannotBeReplacedStillGivesTheWords) {
  const Scratch scratch;
  const std::string cache = scratch.path("cache");
  const std::vector<User_word> words = {{"大谷翔平", "オオタニショウヘイ"}};
  User_dictionary first, second;
  std::string error;
  ASSERT_TRUE(Compile_user_dictionary(words, System_dictionary_dir(), cache, first, error)) << error;
  const std::string sum = first.path.substr(0, first.path.size() - 3) + "sum";
  fs::remove(first.path);
  fs::remove(sum);
  fs::create_directory(first.path);
  ASSERT_TRUE(Compile_user_dictionary(words, System_dictionary_dir(), cache, second, error)) << error;
  EXPECT_FALSE(second.from_cache);
  EXPECT_NE(second.path, first.path);
  EXPECT_EQ(Slurp(second.path).size(), fs::file_size(second.path));
  EXPECT_GT(fs::file_size(second.path), 72u);
  EXPECT_TRUE(second.path.starts_with(first.path.substr(0, first.path.size() - 4) + "-")) << second.path;
}

// What crashed compiles left goes once it is old, and only the most
// recently used dictionaries stay.
TEST(UserWords, TheCacheKeepsTheRecentDictionariesAndDropsStaleFiles) {
  const Scratch scratch;
  const fs::path cache = scratch.dir / "cache";
  fs::create_directories(cache);
  const auto now = fs::file_time_type::clock::now();
  const auto make = [&](const std::string& name, std::chrono::minutes age) {
    Spit(cache / name, "x");
    fs::last_write_time(cache / name, now - age);
  };
  make("words-old.csv", std::chrono::minutes(120));
  make("words-old.dic.tmp", std::chrono::minutes(120));
  make("words-new.csv", std::chrono::minutes(1));
  make("other.txt", std::chrono::minutes(1000));
  for (int i = 0; i < 10; ++i) {
    const std::string stem = "words-" + std::to_string(i);
    make(stem + ".dic", std::chrono::minutes(100 - i));
    make(stem + ".sum", std::chrono::minutes(100 - i));
  }
  // Used a moment ago, though made long before.
  fs::last_write_time(cache / "words-0.sum", now);
  User_dictionary dic;
  std::string error;
  ASSERT_TRUE(Compile_user_dictionary({{"山田", "ヤマダ"}}, System_dictionary_dir(), cache.string(), dic, error));
  const std::string own = fs::path(dic.path).filename().string();
  const std::string own_sum = own.substr(0, own.size() - 3) + "sum";
  EXPECT_EQ(Names(cache), (std::set<std::string>{"other.txt", "words-new.csv", "words-0.dic", "words-0.sum", "words-4.dic", "words-4.sum",
                                                  "words-5.dic", "words-5.sum", "words-6.dic", "words-6.sum",
                                                  "words-7.dic", "words-7.sum", "words-8.dic", "words-8.sum",
                                                  "words-9.dic", "words-9.sum", own, own_sum}));
}

// Without a cache folder of the user's, the temporary folder's is used
// only when it is this user's alone.
TEST(UserWords, TheCacheFolderIsTheUsersOwn) {
  const Scratch scratch;
  const auto mode = [](const std::string& dir) { return fs::status(dir).permissions() & fs::perms::all; };
  const std::string uid = std::to_string(geteuid());
  std::string error;
  const int status = In_child([&] {
    setenv("XDG_CACHE_HOME", scratch.path("xdg").c_str(), 1);
    if (Program_cache_dir(error) != scratch.path("xdg") + "/furigana") return 1;
    if (mode(scratch.path("xdg") + "/furigana") != fs::perms::owner_all) return 2;
    setenv("XDG_CACHE_HOME", "relative", 1);
    setenv("HOME", scratch.path("home").c_str(), 1);
    if (Program_cache_dir(error) != scratch.path("home") + "/.cache/furigana") return 3;
    unsetenv("XDG_CACHE_HOME");
    unsetenv("HOME");
    setenv("TMPDIR", scratch.path("tmp").c_str(), 1);
    fs::create_directories(scratch.dir / "tmp");
    const std::string mine = scratch.path("tmp") + "/furigana-" + uid;
    if (Program_cache_dir(error) != mine || mode(mine) != fs::perms::owner_all) return 4;
    // Planted by someone else: writable by others, or a link.
    fs::permissions(mine, fs::perms::all);
    std::string fresh = Program_cache_dir(error);
    if (fresh == mine || !fresh.starts_with(scratch.path("tmp") + "/furigana-") || mode(fresh) != fs::perms::owner_all) return 5;
    fs::remove(mine);
    fs::create_directory(scratch.dir / "elsewhere");
    fs::create_directory_symlink(scratch.dir / "elsewhere", mine);
    fresh = Program_cache_dir(error);
    if (fresh == mine || !fresh.starts_with(scratch.path("tmp") + "/furigana-")) return 6;
    return 0;
  });
  EXPECT_EQ(status, 0);
}

// A user dictionary that MeCab will not load costs the words, told once,
// and never the readings of everything else.
TEST(UserWordsDeathTest, ADictionaryMeCabRefusesLeavesTheSystemOne) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const Scratch scratch;
  Spit(scratch.dir / "words.dic", std::string(4096, 'x'));
  EXPECT_EXIT(
      {
        Set_user_dictionary(Dictionary_kind::ipadic, scratch.path("words.dic"));
        Analyser analyser = Make_analyser();
        std::vector<Token> tokens;
        if (analyser.tagger) Analyse_chunk(analyser, "漢字", tokens);
        const bool read = tokens.size() == 1 && tokens[0].reading == "カンジ";
        std::fprintf(stderr, "read: %d\n", read ? 1 : 0);
        std::fflush(stderr);
        // Without the checks at exit: MeCab keeps what it had made of the
        // refused dictionary, once, which LeakSanitizer would report.
        _exit(read ? 0 : 1);
      },
      testing::ExitedWithCode(0),
      "^furigana: the words are not used: cannot load their dictionary [^\n]*words.dic: [^\n]+\nread: 1\n$");
}

// The user's words show the user's reading in both modes and both output
// paths (the annotation pass, and the segmentation the server's two Edit
// controls are built from): shared out by the word's kana, per kanji where
// the table makes a run up one way; a word of kanji only, or one whose
// kana do not fit its reading, under one reading. The other words keep
// their mode's readings (話し).
struct Word_case {
  std::string text, standard, improved;
};

const Word_case kWordCases[] = {
    {"鬼滅の刃",
     "<ruby>鬼<rt>き</rt></ruby><ruby>滅<rt>めつ</rt></ruby>の<ruby>刃<rt>やいば</rt></ruby>",
     "<ruby>鬼<rt>き</rt></ruby><ruby>滅<rt>めつ</rt></ruby>の<ruby>刃<rt>やいば</rt></ruby>"},
    {"千と千尋の神隠し",
     "<ruby>千<rt>せん</rt></ruby>と<ruby>千尋<rt>ちひろ</rt></ruby>の<ruby>神<rt>かみ</rt></ruby>"
     "<ruby>隠<rt>かく</rt></ruby>し",
     "<ruby>千<rt>せん</rt></ruby>と<ruby>千尋<rt>ちひろ</rt></ruby>の<ruby>神<rt>かみ</rt></ruby>"
     "<ruby>隠<rt>かく</rt></ruby>し"},
    // Kanji only: one reading over the word.
    {"大谷翔平", "<ruby>大谷翔平<rt>おおたにしょうへい</rt></ruby>",
     "<ruby>大谷翔平<rt>おおたにしょうへい</rt></ruby>"},
    // The word's own characters do not fit its reading: the whole over the whole.
    {"ＡＢＣ社", "<ruby>ＡＢＣ社<rt>えーびーしーしゃ</rt></ruby>", "<ruby>ＡＢＣ社<rt>えーびーしーしゃ</rt></ruby>"},
    {"鬼の首", "<ruby>鬼の首<rt>おにくび</rt></ruby>", "<ruby>鬼の首<rt>おにくび</rt></ruby>"},
    // Katakana in the word anchor the reading as its hiragana do.
    {"ドラゴン桜", "ドラゴン<ruby>桜<rt>ざくら</rt></ruby>", "ドラゴン<ruby>桜<rt>ざくら</rt></ruby>"},
    // A word the improved readings would read otherwise (日本 にほん) keeps
    // the user's reading.
    {"日本へ", "<ruby>日本<rt>にっぽん</rt></ruby>へ", "<ruby>日本<rt>にっぽん</rt></ruby>へ"},
    // Beside the words, the modes' own readings.
    {"鬼滅の刃を話し、ＡＢＣ社で。",
     "<ruby>鬼<rt>き</rt></ruby><ruby>滅<rt>めつ</rt></ruby>の<ruby>刃<rt>やいば</rt></ruby>を"
     "<ruby>話<rt>はなし</rt></ruby>し、<ruby>ＡＢＣ社<rt>えーびーしーしゃ</rt></ruby>で。",
     "<ruby>鬼<rt>き</rt></ruby><ruby>滅<rt>めつ</rt></ruby>の<ruby>刃<rt>やいば</rt></ruby>を"
     "<ruby>話<rt>はな</rt></ruby>し、<ruby>ＡＢＣ社<rt>えーびーしーしゃ</rt></ruby>で。"},
};

// With 鬼 and 首 known: no reading where the reader knows all the word's
// kanji (its other characters do not count), the whole reading over a word
// with a new kanji.
const Word_case kKnownCases[] = {
    {"鬼滅の刃", "鬼<ruby>滅<rt>めつ</rt></ruby>の<ruby>刃<rt>やいば</rt></ruby>",
     "鬼<ruby>滅<rt>めつ</rt></ruby>の<ruby>刃<rt>やいば</rt></ruby>"},
    {"鬼の首", "鬼の首", "鬼の首"},
    {"ＡＢＣ社", "<ruby>ＡＢＣ社<rt>えーびーしーしゃ</rt></ruby>", "<ruby>ＡＢＣ社<rt>えーびーしーしゃ</rt></ruby>"},
};

// The words of the cases made part of the dictionary, then every case in
// both modes through both paths; each wrong output on standard error.
// Returns the exit status: 0 when all are right.
int Check_word_cases(const Scratch& scratch) {
  setenv("XDG_CACHE_HOME", scratch.path("cache").c_str(), 1);
  std::string report, error;
  if (!Use_user_words({{"鬼滅の刃", "キメツノヤイバ"},
                       {"千と千尋の神隠し", "センとチヒロノカミカクシ"},
                       {"大谷翔平", "オオタニショウヘイ"},
                       {"ＡＢＣ社", "エービーシーシャ"},
                       {"鬼の首", "オニクビ"},
                       {"ドラゴン桜", "ドラゴンザクラ"},
                       {"日本", "ニッポン"}},
                      report, error)) {
    std::fprintf(stderr, "no words: %s\n", error.c_str());
    return 2;
  }
  int wrong = 0;
  const auto check = [&](const Word_case& c, const Reading& readmode) {
    const bool improved = readmode.Mode == Reading_mode::improved;
    const std::string& want = improved ? c.improved : c.standard;
    std::string built;
    Each_token_output(c.text, Segment(c.text, readmode), Ruby_config(), Builtin_table(),
                      [&](std::string_view piece) { built.append(piece); }, readmode);
    const std::pair<const char*, std::string> outputs[] = {
        {"Gokana", Gokana(Ruby_config(), c.text, Builtin_table(), readmode)}, {"segmented", built}};
    for (const auto& [path, got] : outputs) {
      if (got == want) continue;
      std::fprintf(stderr, "%s, %s, %s%s: %s\n", c.text.c_str(), improved ? "improved" : "standard", path,
                   readmode.Known.empty() ? "" : ", known kanji", got.c_str());
      ++wrong;
    }
  };
  for (const Reading_mode mode : {Reading_mode::standard, Reading_mode::improved}) {
    Reading readmode;
    readmode.Mode = mode;
    for (const Word_case& c : kWordCases) check(c, readmode);
    readmode.Known = Known_kanji(0, {"鬼首"});
    for (const Word_case& c : kKnownCases) check(c, readmode);
  }
  return wrong == 0 ? 0 : 1;
}

// In a process of its own: the words must be there before the dictionary
// is loaded.
TEST(UserWordsDeathTest, TheUsersReadingInBothModesAndBothPaths) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const Scratch scratch;
  EXPECT_EXIT(_exit(Check_word_cases(scratch)), testing::ExitedWithCode(0), "");
}

}  // namespace
