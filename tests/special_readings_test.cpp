// The words of the 2010 kanji list's table of special readings, each in
// the example sentence of tools/data/special_readings.tsv, read by the
// improved mode: the readings over the word's characters, joined, are the
// list's reading of the word. Words of two ordinary readings that the
// words around them decide are marked in the file and left to
// context_test.cpp.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "fixture_table.h"
#include "sub/output/gokana.h"
#include "sub/readings/improved.h"

namespace {

const Reading kImproved = Improved_reading();

// The markup of --format aozora.
Config Aozora() { return Config{"《", "》", "｜", ""}; }

struct Row {
  int line;
  std::string word, reading, example, decided;
};

std::vector<Row> Rows() {
  std::ifstream f(std::string(FURIGANA_SOURCE_DIR) + "/tools/data/special_readings.tsv", std::ios::binary);
  EXPECT_TRUE(f) << "tools/data/special_readings.tsv";
  std::vector<Row> rows;
  std::string line;
  for (int n = 1; std::getline(f, line); ++n) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::istringstream s(line);
    for (std::string field; std::getline(s, field, '\t');) fields.push_back(field);
    EXPECT_EQ(fields.size(), 4u) << "line " << n;
    if (fields.size() == 4) rows.push_back({n, fields[0], fields[1], fields[2], fields[3]});
  }
  return rows;
}

// A piece of marked-up text: the text written, and what is read over it
// (the text itself where there is no reading).
struct Piece {
  std::string base, ruby;
};

std::vector<Piece> Pieces(std::string_view marked) {
  constexpr std::string_view bar = "｜", open = "《", close = "》";
  std::vector<Piece> out;
  for (std::size_t i = 0; i < marked.size();) {
    if (marked.substr(i).starts_with(bar)) {
      const std::size_t o = marked.find(open, i);
      const std::size_t c = marked.find(close, o);
      if (o == std::string_view::npos || c == std::string_view::npos) return {};
      out.push_back({std::string(marked.substr(i + bar.size(), o - i - bar.size())),
                     std::string(marked.substr(o + open.size(), c - o - open.size()))});
      i = c + close.size();
      continue;
    }
    const unsigned char lead = static_cast<unsigned char>(marked[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    out.push_back({std::string(marked.substr(i, length)), std::string(marked.substr(i, length))});
    i += length;
  }
  return out;
}

// What is read over `word` in the marked-up `sentence`, or a note of what
// went wrong: a piece that reaches over the word's ends.
std::string Reading_over(std::string_view marked, std::string_view sentence, std::string_view word) {
  const std::size_t start = sentence.find(word);
  if (start == std::string_view::npos) return "(word not in the sentence)";
  const std::size_t end = start + word.size();
  std::string reading;
  std::size_t at = 0;
  for (const Piece& p : Pieces(marked)) {
    const std::size_t next = at + p.base.size();
    if (next > start && at < end) {
      if (at < start || next > end) return "(" + p.base + " " + p.ruby + " reaches over the word)";
      reading += p.ruby;
    }
    at = next;
  }
  if (at != sentence.size()) return "(the markup does not hold the sentence)";
  return reading;
}

TEST(SpecialReadings, EachWordInItsExampleHasTheListsReading) {
  const std::vector<Row> rows = Rows();
  EXPECT_GT(rows.size(), 100u);
  for (const Row& row : rows) {
    if (row.decided == "context") continue;
    const std::string marked = Gokana(Aozora(), row.example, Builtin_table(), kImproved);
    EXPECT_EQ(Reading_over(marked, row.example, row.word), row.reading)
        << "tools/data/special_readings.tsv:" << row.line << ": " << marked;
  }
}

// The improved mode reads a word the analyser holds under several
// readings by the 2010 list's readings of its kanji; a word of the table
// of special readings keeps the list's reading of the word, though its
// kanji have no such reading alone.
TEST(SpecialReadings, TheListsReadingOfAWordIsKeptAmongTheDictionarys) {
  const std::pair<const char*, const char*> cases[] = {
      {"姉さんに電話した。", "｜姉《ねえ》さんに｜電話《でんわ》した。"},
      {"お姉さんと来た。", "お｜姉《ねえ》さんと｜来《き》た。"},
      // A wife older than her husband.
      {"姉さん女房だ。", "｜姉《あね》さん｜女房《にょうぼう》だ。"},
      // A word of the table that the analyser reads otherwise, one it cuts,
      // and 千切って, which it cuts as 千切 and って.
      {"川に投網を打つ。", "｜川《かわ》に｜投網《とあみ》を｜打《う》つ。"},
      {"紙を千切って捨てる。", "｜紙《かみ》を｜千切《ちぎ》って｜捨《す》てる。"},
      {"母家の屋根。", "｜母家《おもや》の｜屋根《やね》。"},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(Gokana(Aozora(), text, Builtin_table(), kImproved), expected) << text;
  }
}

}  // namespace
