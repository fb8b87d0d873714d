// The improved reading of a word that mixes kanji with other characters:
// the word's kana are anchors in its reading, and each run of kanji between
// them takes exactly the part of the reading between them. A run of
// several kanji is shared out per kanji only where the table's readings
// make up its part exactly, in one way.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <algorithm>

#include "sub/kana/kana.h"
#include "sub/kana/known.h"
#include "sub/kana/utf8.h"

namespace {

// Longest word and reading taken; longer ones keep the standard alignment.
constexpr std::size_t kMaxChars = 64;
// Splits of a reading looked at, at most.
constexpr int kMaxSplits = 64;

std::vector<std::string> Chars(std::string_view s) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < s.size();) {
    const utf8::Char c = utf8::Decode(s, i);
    out.emplace_back(s.substr(i, c.length));
    i += c.length;
  }
  return out;
}

std::string Join(const std::vector<std::string>& chars, std::size_t from, std::size_t to) {
  std::string out;
  for (std::size_t i = from; i < to; ++i) out += chars[i];
  return out;
}

// A run of the word: kanji (the part of the reading is to be found) or
// anything else (kana folded to hiragana, matched as they are).
struct Run {
  bool kanji;
  std::vector<std::string> chars;  // the surface's characters
};

std::vector<Run> Runs(std::string_view surface) {
  std::vector<Run> runs;
  for (std::size_t i = 0; i < surface.size();) {
    const utf8::Char c = utf8::Decode(surface, i);
    const bool kanji = c.code != utf8::kInvalid && IsKanji(c.code);
    if (runs.empty() || runs.back().kanji != kanji) runs.push_back({kanji, {}});
    runs.back().chars.emplace_back(surface.substr(i, c.length));
    i += c.length;
  }
  return runs;
}

// Voiced and half-voiced forms of a first kana, and the kana that a
// geminate っ stands for at the end of a reading.
constexpr std::string_view kVoicing[][3] = {
    {"か", "が", ""}, {"き", "ぎ", ""}, {"く", "ぐ", ""}, {"け", "げ", ""}, {"こ", "ご", ""},
    {"さ", "ざ", ""}, {"し", "じ", ""}, {"す", "ず", ""}, {"せ", "ぜ", ""}, {"そ", "ぞ", ""},
    {"た", "だ", ""}, {"ち", "ぢ", ""}, {"つ", "づ", ""}, {"て", "で", ""}, {"と", "ど", ""},
    {"は", "ば", "ぱ"}, {"ひ", "び", "ぴ"}, {"ふ", "ぶ", "ぷ"}, {"へ", "べ", "ぺ"}, {"ほ", "ぼ", "ぽ"},
};
constexpr std::string_view kGeminating[] = {"つ", "ち", "く", "き"};

// The forms a table reading takes inside a word: as it is, with its first
// kana voiced, with its last kana made a geminate っ, or both.
std::vector<std::string> Forms(std::string_view reading) {
  std::vector<std::string> firsts{std::string(reading)};
  for (const auto& v : kVoicing) {
    if (reading.starts_with(v[0])) {
      for (std::size_t k = 1; k < 3; ++k) {
        if (!v[k].empty()) firsts.push_back(std::string(v[k]) + std::string(reading.substr(v[0].size())));
      }
    }
  }
  std::vector<std::string> forms = firsts;
  for (const std::string& f : firsts) {
    for (std::string_view g : kGeminating) {
      if (f.size() > g.size() && std::string_view(f).ends_with(g)) {
        forms.push_back(f.substr(0, f.size() - g.size()) + "っ");
      }
    }
  }
  return forms;
}

// The everyday forms of kanji that the table holds in another form.
std::string_view Table_form(std::string_view kanji) {
  static constexpr std::string_view kVariants[][2] = {{"剥", "剝"}, {"填", "塡"}, {"頬", "頰"}, {"叱", "𠮟"}};
  for (const auto& v : kVariants) {
    if (kanji == v[0]) return v[1];
  }
  return kanji;
}

bool Table_reads(const Csvlist& csvlist, std::string_view kanji, std::string_view piece) {
  for (std::string_view reading : Csv_read_seek(csvlist, Table_form(kanji))) {
    if (reading.empty()) break;
    for (const std::string& form : Forms(reading)) {
      if (form == piece) return true;
    }
  }
  return false;
}

// The ways the kanji of `run` take the reading `piece` one after the other,
// each with one of its table readings; at most two are counted.
void Per_kanji(const Csvlist& csvlist, const std::vector<std::string>& run, std::size_t k,
               const std::vector<std::string>& piece, std::size_t at, std::vector<std::size_t>& cuts,
               std::vector<std::vector<std::size_t>>& found) {
  if (found.size() >= 2) return;
  if (k == run.size()) {
    if (at == piece.size()) found.push_back(cuts);
    return;
  }
  const std::size_t left_kanji = run.size() - k - 1;
  for (std::size_t end = at + 1; end + left_kanji <= piece.size(); ++end) {
    if (!Table_reads(csvlist, run[k], Join(piece, at, end))) continue;
    cuts.push_back(end);
    Per_kanji(csvlist, run, k + 1, piece, end, cuts, found);
    cuts.pop_back();
  }
}

// One way of cutting the reading at the anchors: for each kanji run, the
// span of the reading it takes.
struct Split {
  std::vector<std::pair<std::size_t, std::size_t>> spans;
};

void Find_splits(const std::vector<Run>& runs, std::size_t r, const std::vector<std::string>& reading,
                 std::size_t at, Split& split, std::vector<Split>& found) {
  if (static_cast<int>(found.size()) >= kMaxSplits) return;
  if (r == runs.size()) {
    if (at == reading.size()) found.push_back(split);
    return;
  }
  const Run& run = runs[r];
  if (!run.kanji) {
    for (const std::string& c : run.chars) {
      if (at >= reading.size() || KatakanaToHiragana(c) != reading[at]) return;
      ++at;
    }
    Find_splits(runs, r + 1, reading, at, split, found);
    return;
  }
  for (std::size_t end = at + 1; end <= reading.size(); ++end) {
    split.spans.emplace_back(at, end);
    Find_splits(runs, r + 1, reading, end, split, found);
    split.spans.pop_back();
  }
}

void Append_ruby(std::string& out, std::string_view base, std::string_view reading, const Config& Cnfdata) {
  out.append(Cnfdata.Kugiri1).append(base).append(Cnfdata.Kakko1);
  out.append(reading).append(Cnfdata.Kakko2).append(Cnfdata.Kugiri2);
}

bool Known_char(const Reading& readmode, std::string_view c) { return Is_known(readmode, utf8::Decode(c, 0).code); }

}  // namespace

std::optional<std::string> Anchored_token(std::string_view surface, std::string_view features,
                                          const Config& Cnfdata, const Csvlist& csvlist, const Reading& readmode) {
  const std::vector<std::string> reading = Chars(features);
  const std::vector<Run> runs = Runs(surface);
  if (reading.size() > kMaxChars || runs.size() > kMaxChars) return std::nullopt;
  std::vector<Split> splits;
  Split split;
  Find_splits(runs, 0, reading, 0, split, splits);
  if (splits.empty()) return std::nullopt;

  // The split whose kanji runs the table supports most; the first of equals.
  const Split* best = nullptr;
  int best_score = -1;
  for (const Split& s : splits) {
    int score = 0;
    std::size_t k = 0;
    for (const Run& run : runs) {
      if (!run.kanji) continue;
      const auto [from, to] = s.spans[k++];
      const std::vector<std::string> piece(reading.begin() + static_cast<std::ptrdiff_t>(from),
                                           reading.begin() + static_cast<std::ptrdiff_t>(to));
      std::vector<std::size_t> cuts;
      std::vector<std::vector<std::size_t>> ways;
      Per_kanji(csvlist, run.chars, 0, piece, 0, cuts, ways);
      if (!ways.empty()) ++score;
    }
    if (score > best_score) {
      best = &s;
      best_score = score;
    }
  }

  std::string out;
  std::size_t k = 0;
  for (const Run& run : runs) {
    if (!run.kanji) {
      for (const std::string& c : run.chars) out.append(c);
      continue;
    }
    const auto [from, to] = best->spans[k++];
    const std::vector<std::string> piece(reading.begin() + static_cast<std::ptrdiff_t>(from),
                                         reading.begin() + static_cast<std::ptrdiff_t>(to));
    std::vector<std::size_t> cuts;
    std::vector<std::vector<std::size_t>> ways;
    if (run.chars.size() > 1) Per_kanji(csvlist, run.chars, 0, piece, 0, cuts, ways);
    if (ways.size() == 1) {
      std::size_t at = 0;
      for (std::size_t i = 0; i < run.chars.size(); ++i) {
        if (Known_char(readmode, run.chars[i])) {
          out.append(run.chars[i]);
        } else {
          Append_ruby(out, run.chars[i], Join(piece, at, ways[0][i]), Cnfdata);
        }
        at = ways[0][i];
      }
    } else if (std::all_of(run.chars.begin(), run.chars.end(), [&](const std::string& c) { return Known_char(readmode, c); })) {
      // One reading over kanji the reader all knows: none.
      out.append(Join(run.chars, 0, run.chars.size()));
    } else {
      Append_ruby(out, Join(run.chars, 0, run.chars.size()), Join(piece, 0, piece.size()), Cnfdata);
    }
  }
  return out;
}
