// The annotation pass: analyse the text, give each token its reading and
// markup, join the token outputs in order.

#include <cstdio>
#include <mutex>

#include "sub/kana/analyser.h"
#include "sub/kana/kana.h"

namespace {

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// The output of one token, before the wrap rule.
std::string TokenOutput(const Token& token, const Config& Cnfdata, const Csvlist& csvlist) {
  std::string features = token.reading.empty() ? std::string("?") : KatakanaToHiragana(token.reading);
  auto [ptoken, word_class] = Divtango(token.surface);
  switch (word_class) {
    case 0:
      return std::string(token.surface);
    case 2: {
      std::string out(token.surface);
      out.append(Cnfdata.Kakko1).append(features).append(Cnfdata.Kakko2);
      return out;
    }
    default:
      return mixed_token(token.surface, ptoken, std::move(features), Cnfdata, csvlist);
  }
}

std::string gotokenize(std::string_view token, Analyser& t, const Config& Cnfdata, const Csvlist& csvlist) {
  std::string outtokens;
  outtokens.reserve(token.size() * 2);
  std::vector<Token> tokens;
  for (std::size_t begin = 0; begin < token.size();) {
    const std::size_t end = Chunk_end(token, begin);
    Analyse_chunk(t, token.substr(begin, end - begin), tokens);
    for (const Token& piece : tokens) {
      std::string outtoken = TokenOutput(piece, Cnfdata, csvlist);
      // Wrap a token that carries a reading mark but no group mark yet.
      if (Contains(outtoken, Cnfdata.Kakko1) && !Contains(outtoken, Cnfdata.Kugiri1)) {
        outtokens.append(Cnfdata.Kugiri1).append(outtoken).append(Cnfdata.Kugiri2);
      } else {
        outtokens.append(outtoken);
      }
    }
    begin = end;
  }
  return outtokens;
}

}  // namespace

std::string Gokana(const Config& Cnfdata, std::string_view token, const Csvlist& csvlist) {
  const Dictionary_status& status = Prepare_dictionary();
  if (!status.ready) {
    // Nothing is lost without the dictionary: the text comes back as it is.
    static std::once_flag told;
    std::call_once(told, [&] { std::fprintf(stderr, "furigana: %s\n", status.message.c_str()); });
    return std::string(token);
  }
  Analyser t = Make_analyser();
  return gotokenize(token, t, Cnfdata, csvlist);
}
