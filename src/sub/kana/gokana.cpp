// The annotation pass: analyse the text, give each token its reading and
// markup, join the token outputs in order.

#include "sub/kana/analyser.h"
#include "sub/kana/kana.h"
#include "sub/kana/utf8.h"

namespace {

// An empty `part` is found in every text, which matters to the group mark test in
// Append_token_output.
bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// The word class of Divtango without building the per-character list,
// which only words of class 1 need.
int WordClass(std::string_view surface) {
  // A kanji adds 2, a katakana 1, anything else 0, so the sum reaches twice the count only when
  // every character is a kanji. 漢字 gives 4 of 4, class 2; 食べ gives 2 of 4 and カナ 2 of 4, both
  // class 1. An invalid byte sequence adds to the count alone, so it keeps a word out of class 2.
  std::size_t sum = 0, count = 0;
  for (std::size_t i = 0; i < surface.size();) {
    const utf8::Char c = utf8::Decode(surface, i);
    if (c.code != utf8::kInvalid) {
      if (IsKanji(c.code)) {
        sum += 2;
      } else if (IsKatakana(c.code)) {
        sum += 1;
      }
    }
    ++count;
    i += c.length;
  }
  if (sum == 0) return 0;
  return sum == 2 * count ? 2 : 1;
}

std::string gotokenize(std::string_view token, Analyser& t, const Config& Cnfdata, const Csvlist& csvlist,
                       const Reading& readmode) {
  std::string outtokens;
  outtokens.reserve(token.size() * 2);
  std::vector<Token> tokens;
  for (std::size_t begin = 0; begin < token.size();) {
    const std::size_t end = Chunk_end(token, begin);
    // The tokens' views end with the next call on `t`, so each chunk's output must be written
    // before the loop moves on.
    Analyse_chunk(t, token.substr(begin, end - begin), tokens);
    if (readmode.Mode == Reading_mode::improved) Improve_tokens(t, tokens);
    for (const Token& piece : tokens) {
      Append_token_output(piece.surface, piece.reading, Cnfdata, csvlist, outtokens, readmode);
    }
    begin = end;
  }
  return outtokens;
}

}  // namespace

void Append_token_output(std::string_view surface, std::string_view reading, const Config& Cnfdata,
                         const Csvlist& csvlist, std::string& out, const Reading& readmode) {
  // `out` may already hold earlier tokens' output; the mark tests and the insertion below must
  // touch only what this call adds.
  const std::size_t start = out.size();
  const int word_class = WordClass(surface);
  if (word_class == 0) {
    out.append(surface);
  } else {
    // A word without a reading carries "?" in its place.
    std::string features = reading.empty() ? std::string("?") : KatakanaToHiragana(reading);
    if (word_class == 2) {
      out.append(surface).append(Cnfdata.Kakko1).append(features).append(Cnfdata.Kakko2);
    } else if (std::optional<std::string> anchored;
               readmode.Mode == Reading_mode::improved && !reading.empty() &&
               (anchored = Anchored_token(surface, features, Cnfdata, csvlist))) {
      // When no anchored form comes back, the word falls through to mixed_token.
      out.append(*anchored);
    } else {
      out.append(mixed_token(surface, Divtango(surface).first, std::move(features), Cnfdata, csvlist));
    }
  }
  // Wrap a token output that carries a reading mark but no group mark yet.
  const std::string_view outtoken = std::string_view(out).substr(start);
  // With an empty Kugiri1 the second test fails, so Kugiri2 is not appended either.
  if (Contains(outtoken, Cnfdata.Kakko1) && !Contains(outtoken, Cnfdata.Kugiri1)) {
    // The insertion may move the string's memory, so `outtoken` must not be used from here on.
    out.insert(start, Cnfdata.Kugiri1);
    out.append(Cnfdata.Kugiri2);
  }
}

void Each_token_output(std::string_view text, const Segmentation& seg, const Config& Cnfdata,
                       const Csvlist& csvlist, const std::function<void(std::string_view)>& out,
                       const Reading& readmode) {
  if (!seg.ready) {
    out(text);
    return;
  }
  std::string outtoken;
  std::size_t pos = 0;
  // Positions come from adding up piece lengths, so `text` must be the very text that `seg` was
  // made from.
  for (const Piece piece : seg.pieces) {
    const std::size_t length = Piece_length(piece);
    outtoken.clear();
    Append_token_output(text.substr(pos, length), Piece_reading(seg, piece), Cnfdata, csvlist, outtoken, readmode);
    // The view passed on lasts only for the call, as the buffer is reused for the next piece.
    out(outtoken);
    pos += length;
  }
}

std::string Gokana(const Config& Cnfdata, std::string_view token, const Csvlist& csvlist, const Reading& readmode) {
  Analyser t = Make_analyser();
  // Nothing is lost without the dictionary: the text comes back as it is.
  if (!t.tagger) return std::string(token);
  return gotokenize(token, t, Cnfdata, csvlist, readmode);
}
