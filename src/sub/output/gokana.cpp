// The annotation pass: analyse the text, give each token its reading and
// markup, join the token outputs in order.

#include "sub/analysis/analyser.h"
#include "sub/analysis/jobs.h"
#include "sub/output/gokana.h"
#include "sub/readings/align.h"
#include "sub/readings/improved.h"
#include "sub/readings/known.h"
#include "sub/readings/script.h"
#include "text/utf8.h"

namespace {

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// The word class of Divtango without building the per-character list,
// which only words of class 1 need.
int WordClass(std::string_view surface) {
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

// The output of the chunks of `token` from `from` to `to` (chunk ends of
// the whole text).
std::string gotokenize(std::string_view token, std::size_t from, std::size_t to, const Config& Cnfdata,
                       const Csvlist& csvlist, const Reading& readmode) {
  std::string outtokens;
  outtokens.reserve((to - from) * 2);
  Each_chunk_tokens(token, from, to, readmode, [&](const std::vector<Token>& tokens) {
    for (const Token& piece : tokens) {
      Append_token_output(piece.surface, piece.reading, Cnfdata, csvlist, outtokens, readmode,
                          piece.kind == Token_kind::user_word);
    }
  });
  return outtokens;
}

// True when the reader knows every kanji of a word of kanji only.
bool All_known(std::string_view surface, const Reading& readmode) {
  if (readmode.Known.empty()) return false;
  for (std::size_t i = 0; i < surface.size();) {
    const utf8::Char c = utf8::Decode(surface, i);
    if (!Is_known(readmode, c.code)) return false;
    i += c.length;
  }
  return true;
}

// True when the word has kanji and the reader knows every one of them.
bool Kanji_all_known(std::string_view surface, const Reading& readmode) {
  if (readmode.Known.empty()) return false;
  bool kanji = false;
  for (std::size_t i = 0; i < surface.size();) {
    const utf8::Char c = utf8::Decode(surface, i);
    if (c.code != utf8::kInvalid && IsKanji(c.code)) {
      if (!Is_known(readmode, c.code)) return false;
      kanji = true;
    }
    i += c.length;
  }
  return kanji;
}

// A word of the user's that is not of kanji only, with its reading: shared
// out by its kana, or over the whole word where they do not fit it.
void Append_user_word(std::string_view surface, std::string_view reading, const Config& Cnfdata,
                      const Csvlist& csvlist, std::string& out, const Reading& readmode) {
  const std::string features = KatakanaToHiragana(reading);
  if (std::optional<std::string> anchored = Anchored_token(surface, features, Cnfdata, csvlist, readmode)) {
    out.append(*anchored);
  } else if (Kanji_all_known(surface, readmode)) {
    out.append(surface);
  } else {
    out.append(surface).append(Cnfdata.Kakko1).append(features).append(Cnfdata.Kakko2);
  }
}

}  // namespace

void Append_token_output(std::string_view surface, std::string_view reading, const Config& Cnfdata,
                         const Csvlist& csvlist, std::string& out, const Reading& readmode, bool user_word) {
  const std::size_t start = out.size();
  const int word_class = WordClass(surface);
  if (user_word && word_class != 2 && !reading.empty()) {
    Append_user_word(surface, reading, Cnfdata, csvlist, out, readmode);
  } else if (word_class == 0) {
    out.append(surface);
  } else if (reading.empty() && readmode.Mode == Reading_mode::improved) {
    // A word the analyser has no reading for (a kanji no dictionary and no
    // table knows in any form, a name it cannot read) is left bare: the
    // standard mode's ? tells the reader nothing.
    out.append(surface);
  } else {
    std::string features = reading.empty() ? std::string("?") : KatakanaToHiragana(reading);
    if (word_class == 2 && All_known(surface, readmode)) {
      out.append(surface);  // the reader knows every kanji of it
    } else if (word_class == 2) {
      out.append(surface).append(Cnfdata.Kakko1).append(features).append(Cnfdata.Kakko2);
    } else if (std::optional<std::string> anchored;
               readmode.Mode == Reading_mode::improved && !reading.empty() &&
               (anchored = Anchored_token(surface, features, Cnfdata, csvlist, readmode))) {
      out.append(*anchored);
    } else if (readmode.Mode != Reading_mode::improved || Cnfdata.Kakko1.empty()) {
      out.append(mixed_token(surface, Divtango(surface).first, std::move(features), Cnfdata, csvlist, readmode));
    } else {
      // Where the standard alignment finds no reading for one of the
      // kanji (槍ヶ岳, whose ヶ is read が), the whole word takes the whole
      // reading: ? tells the reader nothing.
      const std::string aligned = mixed_token(surface, Divtango(surface).first, features, Cnfdata, csvlist, readmode);
      if (!Contains(aligned, Cnfdata.Kakko1 + "?" + Cnfdata.Kakko2)) {
        out.append(aligned);
      } else if (Kanji_all_known(surface, readmode)) {
        out.append(surface);
      } else {
        out.append(surface).append(Cnfdata.Kakko1).append(features).append(Cnfdata.Kakko2);
      }
    }
  }
  // Wrap a token output that carries a reading mark but no group mark yet.
  const std::string_view outtoken = std::string_view(out).substr(start);
  if (Contains(outtoken, Cnfdata.Kakko1) && !Contains(outtoken, Cnfdata.Kugiri1)) {
    out.insert(start, Cnfdata.Kugiri1);
    out.append(Cnfdata.Kugiri2);
  }
}

void Each_part_output(std::string_view text, const Segment_part& part, const Config& Cnfdata,
                      const Csvlist& csvlist, const std::function<void(std::string_view)>& out,
                      const Reading& readmode) {
  if (part.pieces.empty()) {
    out(text.substr(part.begin, part.end - part.begin));
    return;
  }
  std::string outtoken;
  std::size_t pos = part.begin;
  for (const Piece piece : part.pieces) {
    const std::size_t length = Piece_length(piece);
    outtoken.clear();
    Append_token_output(text.substr(pos, length), Piece_reading(part, piece), Cnfdata, csvlist, outtoken, readmode,
                        Piece_user_word(piece));
    out(outtoken);
    pos += length;
  }
}

void Each_token_output(std::string_view text, const Segmentation& seg, const Config& Cnfdata,
                       const Csvlist& csvlist, const std::function<void(std::string_view)>& out,
                       const Reading& readmode) {
  for (const Segment_part& part : seg.parts) Each_part_output(text, part, Cnfdata, csvlist, out, readmode);
}

std::string Gokana(const Config& Cnfdata, std::string_view token, const Csvlist& csvlist, const Reading& readmode) {
  // Nothing is lost without the dictionary: the text comes back as it is.
  if (!Analysis_ready(readmode)) return std::string(token);
  const std::vector<std::pair<std::size_t, std::size_t>> parts = Plan_parts(token);
  if (parts.size() == 1) return gotokenize(token, 0, token.size(), Cnfdata, csvlist, readmode);
  // A long text: its parts at the same time, joined in order.
  std::vector<std::string> outputs(parts.size());
  Run_tasks(parts.size(), [&](std::size_t k) {
    outputs[k] = gotokenize(token, parts[k].first, parts[k].second, Cnfdata, csvlist, readmode);
  });
  std::size_t total = 0;
  for (const std::string& out : outputs) total += out.size();
  std::string joined;
  joined.reserve(total);
  for (std::string& out : outputs) {
    joined.append(out);
    std::string().swap(out);
  }
  return joined;
}
