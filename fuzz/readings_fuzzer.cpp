// The improved readings over streams of the words their rules look for
// (方 and the honour after it, 何時まで and the hours, 一足 and shoes, 皆
// and how a sentence ends, counts, quotes, marks that end a clause or
// not): each input byte is one word of a small alphabet, so that a short
// input makes a clause thousands of words long.
//
// Checked: the work of the readings, counted as reads of the tokens'
// features (Feature_reads), stays within a fixed budget per token, however
// the words are arranged: a rule that walks to the end of its clause from
// each of its words fails it on a long clause. And nothing of the text is
// lost: the tokens join to exactly the text.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "check.h"
#include "sub/analysis/analyser.h"
#include "sub/analysis/segmentation.h"
#include "sub/reading.h"

namespace {

constexpr std::string_view kWords[] = {
    "方",   "あの", "その", "が",   "は",     "の",       "お",   "ご",   "名前", "を",   "伺う", "いらっしゃる",
    "先生", "です", "何時", "まで", "朝",     "一足",     "靴",   "皆",   "ね",   "「",   "」",   "。",
    "、",   "一",   "行",   "三",   "日",     "間",       "人",   "々",   "中",   "何",   "色",   "御",
    "後",   "明日", "十分", "分",   "て",     "ので",     "希望", "さ",   "れる", "た",   "ます", "なる",
    "に",   "見え", "どなた", "者", "様",     "ください", "読む", "書く", "だろう", "よ", "も",   "か",
    "足",   "二",   "目",   "つ",
};

// Reads of the features per token, at most, whatever the text: the rules
// read each token's features ten or twenty times (part of speech, base form,
// inflection, for each rule that may apply), never once per token of the
// clause.
constexpr std::uint64_t kReadsPerToken = 100;
constexpr std::uint64_t kReadsAtLeast = 2000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    const Dictionary_status& status = Prepare_dictionary();
    if (!status.ready) {
      std::fprintf(stderr, "readings_fuzzer: %s\n", status.message.c_str());
      std::abort();
    }
    return true;
  }();
  (void)ready;
  std::string text;
  for (std::size_t i = 0; i < size; ++i) text += kWords[data[i] % std::size(kWords)];
  const Reading readmode = Improved_reading();
  std::uint64_t tokens = 0;
  std::string joined;
  const std::uint64_t before = Feature_reads();
  Each_chunk_tokens(text, 0, text.size(), readmode, [&](const std::vector<Token>& chunk) {
    tokens += chunk.size();
    for (const Token& token : chunk) joined += token.surface;
  });
  const std::uint64_t reads = Feature_reads() - before;
  if (reads > kReadsAtLeast + kReadsPerToken * tokens) {
    std::fprintf(stderr, "readings_fuzzer: %llu reads of features for %llu tokens\n",
                 static_cast<unsigned long long>(reads), static_cast<unsigned long long>(tokens));
  }
  FUZZ_CHECK(reads <= kReadsAtLeast + kReadsPerToken * tokens);
  FUZZ_CHECK(joined == text);
  return 0;
}
