// Cutting texts into chunks and chunks into tokens.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "sub/analysis/analyser.h"

namespace {

// n bytes of ordinary kanji (and up to two letters), text that no rule
// but the length rule cuts.
std::string Filler(std::size_t n, char letter = 'x') {
  std::string s;
  for (std::size_t i = 0; i < n / 3; ++i) s += "漢";
  return s + std::string(n % 3, letter);
}

std::vector<std::size_t> Cuts(std::string_view text) {
  std::vector<std::size_t> cuts;
  for (std::size_t begin = 0; begin < text.size();) {
    begin = Chunk_end(text, begin);
    cuts.push_back(begin);
  }
  return cuts;
}

TEST(Chunk, CutsAfterEachLineFeed) {
  EXPECT_EQ(Cuts("ab\ncd\n\nef"), (std::vector<std::size_t>{3, 6, 7, 9}));
  EXPECT_EQ(Cuts("\r\n"), (std::vector<std::size_t>{2}));
  EXPECT_TRUE(Cuts("").empty());
  const std::string line = Filler(kMaxChunk - 1);
  EXPECT_EQ(Cuts(line + "\n"), (std::vector<std::size_t>{kMaxChunk}));
}

TEST(Chunk, CutsALongLineAfterTheLastSentenceEndOrBlankThatFits) {
  struct Case {
    std::string end_mark;
    std::size_t at;  // where the mark ends
  };
  for (const Case& c : {Case{"。", 40000}, Case{"！", 65536}, Case{"？", 3}, Case{"!", 100},
                        Case{"?", 65536}, Case{" ", 1}, Case{"\t", 777}, Case{"\u3000", 65535}}) {
    std::string text = Filler(c.at - c.end_mark.size());
    text += c.end_mark;
    text += Filler(70000, 'y');
    EXPECT_EQ(Chunk_end(text, 0), c.at) << c.end_mark;
  }
  // A mark that ends one byte too late does not count.
  std::string late = Filler(65534);
  late += "。" + Filler(100, 'y');
  EXPECT_EQ(Chunk_end(late, 0), 65534u);
  // Marks before the window's start are not looked at.
  std::string text = "a b" + Filler(70000);
  EXPECT_EQ(Chunk_end(text, 3), 3 + kMaxChunk - 1);  // the last boundary of the kanji filler
}

TEST(Chunk, CutsWithoutMarksAtTheLastCharacterBoundary) {
  // 漢 is three bytes; 65536 = 3 * 21845 + 1.
  std::string kanji;
  for (int i = 0; i < 30000; ++i) kanji += "漢";
  EXPECT_EQ(Chunk_end(kanji, 0), 65535u);
  // A stray byte is a character of its own.
  std::string stray = Filler(65535) + "\xff" + "漢";
  EXPECT_EQ(Chunk_end(stray, 0), 65536u);
  std::string split = Filler(65534) + "漢" + "abc";
  EXPECT_EQ(Chunk_end(split, 0), 65534u);
  // No chunk of a long text is longer than the limit.
  for (std::size_t begin = 0, end; begin < kanji.size(); begin = end) {
    end = Chunk_end(kanji, begin);
    EXPECT_LE(end - begin, kMaxChunk);
    EXPECT_GT(end, begin);
  }
}

TEST(Chunk, CutsLongRunsWithoutBlanksOrKanji) {
  const std::string a(1000, 'a');
  EXPECT_EQ(Chunk_end(a, 0), kMaxRun);
  EXPECT_EQ(Chunk_end(a, 990), 1000u);
  EXPECT_EQ(Chunk_end(std::string(kMaxRun, 'a'), 0), kMaxRun);
  // A blank or an ordinary kanji starts the count again; a kanji numeral,
  // a full-width space or a stray byte does not.
  EXPECT_EQ(Chunk_end(std::string(100, 'a') + " " + std::string(100, 'a'), 0), 201u);
  EXPECT_EQ(Chunk_end(std::string(100, 'a') + "漢" + std::string(100, 'a'), 0), 203u);
  EXPECT_EQ(Chunk_end(std::string(100, 'a') + "一" + std::string(100, 'a'), 0), kMaxRun + 2);
  EXPECT_EQ(Chunk_end(std::string(100, 'a') + "\u3000" + std::string(100, 'a'), 0), kMaxRun + 2);
  EXPECT_EQ(Chunk_end(std::string(100, 'a') + "\xff" + std::string(100, 'a'), 0), kMaxRun);
  std::string kana;
  for (int i = 0; i < 200; ++i) kana += "ア";
  EXPECT_EQ(Chunk_end(kana, 0), 3 * kMaxRun);
  // A line feed still ends the chunk first.
  EXPECT_EQ(Chunk_end(std::string(50, 'a') + "\n" + a, 0), 51u);
}

std::vector<Token> Tokens(std::string_view chunk) {
  Analyser t = Make_analyser();
  std::vector<Token> tokens;
  Analyse_chunk(t, chunk, tokens);
  return tokens;
}

std::string Join(const std::vector<Token>& tokens) {
  std::string joined;
  for (const Token& token : tokens) {
    EXPECT_FALSE(token.surface.empty());
    joined += token.surface;
  }
  return joined;
}

TEST(Analyse, SkippedBlanksBecomeTokensWithoutReading) {
  const std::vector<Token> tokens = Tokens("  漢字 を\t\t食べる \n");
  std::vector<std::pair<std::string, std::string>> got;
  for (const Token& token : tokens) got.emplace_back(token.surface, token.reading);
  const std::vector<std::pair<std::string, std::string>> want = {
      {"  ", ""}, {"漢字", "カンジ"}, {" ", ""}, {"を", "ヲ"},
      {"\t\t", ""}, {"食べる", "タベル"}, {" \n", ""}};
  EXPECT_EQ(got, want);
}

TEST(Analyse, UnknownWordsHaveNoReading) {
  const std::vector<Token> tokens = Tokens("龘龘");
  ASSERT_EQ(tokens.size(), 1u);
  EXPECT_EQ(tokens[0].reading, "");
}

TEST(Analyse, TokensCoverAnyBytesExactly) {
  std::mt19937 random(20261215);
  std::uniform_int_distribution<int> byte(0, 255), length(0, 300);
  for (int round = 0; round < 300; ++round) {
    std::string chunk;
    const int n = length(random);
    for (int i = 0; i < n; ++i) chunk += static_cast<char>(byte(random));
    EXPECT_EQ(Join(Tokens(chunk)), chunk);
  }
}

TEST(Analyse, LongRunsOfOneCharacterClassStayCovered) {
  // A whole chunk of blanks is one skipped run; runs of other classes are
  // kept shorter, as MeCab's unknown-word grouping slows down with their
  // square.
  struct Case {
    std::string unit;
    std::size_t bytes;
  };
  for (const Case& c : {Case{" ", kMaxChunk}, Case{"漢", kMaxChunk}, Case{"ア", 16384}, Case{"a", 8192},
                        Case{"\xff", 4096}, Case{std::string(1, '\0'), 4096}}) {
    std::string chunk;
    while (chunk.size() + c.unit.size() <= c.bytes) chunk += c.unit;
    EXPECT_EQ(Join(Tokens(chunk)), chunk) << c.unit;
  }
}

// The surface and reading of each token.
std::vector<std::pair<std::string, std::string>> Words(const std::vector<Token>& tokens) {
  std::vector<std::pair<std::string, std::string>> words;
  for (const Token& token : tokens) words.emplace_back(token.surface, token.reading);
  return words;
}

// Whether every token's surface is a view of `chunk`'s own bytes.
bool All_in(std::string_view chunk, const std::vector<Token>& tokens) {
  for (const Token& token : tokens) {
    if (token.surface.data() < chunk.data() ||
        token.surface.data() + token.surface.size() > chunk.data() + chunk.size()) {
      return false;
    }
  }
  return true;
}

TEST(Analyse, KanjiInOtherFormsAreReadAsTheFormsTheDictionaryHolds) {
  // 𠮟 is four bytes and 叱 three: the words after it must still be cut
  // where they are in the text.
  const std::string chunk = "𠮟る髙橋と森鷗外";
  Analyser t = Make_analyser();
  std::vector<Token> tokens;
  Analyse_chunk(t, chunk, tokens, true);
  const std::vector<std::pair<std::string, std::string>> want = {
      {"𠮟る", "シカル"}, {"髙橋", "タカハシ"}, {"と", "ト"}, {"森", "モリ"}, {"鷗外", "オウガイ"}};
  EXPECT_EQ(Words(tokens), want);
  EXPECT_TRUE(All_in(chunk, tokens));
  // Without the common forms (the standard readings) the analyser sees
  // the text as it is.
  Analyse_chunk(t, chunk, tokens, false);
  ASSERT_FALSE(tokens.empty());
  EXPECT_EQ(tokens[0].surface, "𠮟");
  EXPECT_EQ(tokens[0].reading, "");
}

TEST(Analyse, TheDictionarysEntriesAreFoundAfterAFormOfAnotherLength) {
  const std::string chunk = "𠮟る隙";
  Analyser t = Make_analyser();
  std::vector<Token> tokens;
  Analyse_chunk(t, chunk, tokens, true);
  ASSERT_EQ(tokens.size(), 2u);
  ASSERT_EQ(tokens[1].surface, "隙");
  std::vector<std::string> readings;
  for (const Dictionary_entry& entry : Entries_of(t, tokens, 1)) {
    readings.emplace_back(Feature_field(entry.feature, 7));
  }
  std::sort(readings.begin(), readings.end());
  EXPECT_EQ(readings, (std::vector<std::string>{"スキ", "ヒマ"}));
}

TEST(Analyse, TokensCoverTextsWithKanjiInOtherFormsExactly) {
  // Forms of another length and of the same, and bytes that are no
  // character, in any order.
  const std::string pieces[] = {"𠮟", "髙", "鷗", "\uFA10", "\U0002F83A", "⽇", "る", "本", "外", "橋", "a", " ",
                                "\xff", "\xf0\xa0", "。"};
  std::mt19937 random(20261218);
  std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1), length(0, 40);
  Analyser t = Make_analyser();
  std::vector<Token> tokens;
  for (int round = 0; round < 300; ++round) {
    std::string chunk;
    for (std::size_t n = length(random); n > 0; --n) chunk += pieces[piece(random)];
    Analyse_chunk(t, chunk, tokens, true);
    EXPECT_EQ(Join(tokens), chunk);
    EXPECT_TRUE(All_in(chunk, tokens)) << chunk;
  }
}

}  // namespace
