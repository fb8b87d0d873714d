// The improved reading of a word that mixes kanji with other characters:
// the word's kana are anchors in its reading, and each run of kanji between
// them takes exactly the part of the reading between them. A run of
// several kanji is shared out per kanji only where the table's readings
// make up its part exactly, in one way. The search of the cuts skips the
// places it has found to lead nowhere and is bounded by a budget of steps.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include <unordered_map>
#include <functional>

#include <algorithm>

#include "sub/readings/improved.h"
#include "sub/readings/known.h"
#include "sub/readings/script.h"
#include "sub/readings/variants.h"
#include "sub/readings/voicing.h"
#include "text/utf8.h"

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

// The kana that a geminate っ stands for at the end of a reading.
constexpr std::string_view kGeminating[] = {"つ", "ち", "く", "き"};

// The forms a table reading takes inside a word: as it is, with its first
// kana voiced, with its last kana made a geminate っ, or both.
std::vector<std::string> Forms(std::string_view reading) {
  std::vector<std::string> firsts{std::string(reading)};
  if (const Voicing* v = First_voicing(reading)) {
    const std::string_view rest = reading.substr(v->plain.size());
    firsts.push_back(std::string(v->voiced) + std::string(rest));
    if (!v->half_voiced.empty()) firsts.push_back(std::string(v->half_voiced) + std::string(rest));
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

// The table's readings of `kanji`: its own row, or for a kanji the
// built-in table holds in another form (剥 and 叱 as the 2010 list prints
// them, 剝 and 𠮟; 髙 as 高), that form's row.
std::array<std::string_view, 8> Table_readings(const Csvlist& csvlist, std::string_view kanji) {
  std::array<std::string_view, 8> readings = Csv_read_seek(csvlist, kanji);
  if (!readings[0].empty()) return readings;
  const utf8::Char c = utf8::Decode(kanji, 0);
  const std::int32_t form = c.length == kanji.size() ? Table_form(c.code) : 0;
  if (form == 0) return readings;
  std::string held;
  utf8::Append(held, form);
  return Csv_read_seek(csvlist, held);
}

// The forms of a kanji's table readings, and the length of the longest in
// characters: a longer piece of a reading is none of them.
struct Table_forms {
  std::vector<std::string> forms;
  std::size_t longest = 0;
};

Table_forms Forms_of(const Csvlist& csvlist, std::string_view kanji) {
  Table_forms out;
  for (std::string_view reading : Table_readings(csvlist, kanji)) {
    if (reading.empty()) break;
    for (std::string& form : Forms(reading)) {
      out.longest = std::max(out.longest, Chars(form).size());
      out.forms.push_back(std::move(form));
    }
  }
  return out;
}

// Forms_of, worked out once per kanji and table on each thread.
const Table_forms& Cached_forms_of(const Csvlist& csvlist, std::string_view kanji) {
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  thread_local std::uint64_t table = 0;
  thread_local std::unordered_map<std::string, Table_forms, Hash, std::equal_to<>> cache;
  if (table != csvlist.id || csvlist.id == 0) {
    cache.clear();
    table = csvlist.id;
  }
  if (const auto found = cache.find(kanji); found != cache.end()) return found->second;
  return cache.emplace(std::string(kanji), Forms_of(csvlist, kanji)).first->second;
}

// Whether the characters piece[from, to) joined are one of the forms.
bool Table_reads(const Table_forms& kanji, const std::vector<std::string>& piece, std::size_t from, std::size_t to) {
  for (const std::string& form : kanji.forms) {
    std::string_view rest = form;
    std::size_t i = from;
    for (; i < to && rest.starts_with(piece[i]); ++i) rest.remove_prefix(piece[i].size());
    if (i == to && rest.empty()) return true;
  }
  return false;
}

// Takes a step of the search; false once its budget is spent (the
// standard alignment then decides).
bool Step(Anchored_search& search) {
  if (search.over_budget || ++search.nodes > search.budget) search.over_budget = true;
  return !search.over_budget;
}

// The places of a search (what is left to cut, where in the reading) that
// reached no end once: from there none ever does, so the search need not
// go there again. Skipping them changes neither what is found nor its order.
struct Dead_ends {
  std::size_t width = 0;  // places in the reading, its end included
  std::vector<char> marks;
};

Dead_ends Make_dead_ends(std::size_t steps, std::size_t reading_size) {
  return {reading_size + 1, std::vector<char>((steps + 1) * (reading_size + 1), 0)};
}

char& Dead(Dead_ends& dead, std::size_t step, std::size_t at) { return dead.marks[step * dead.width + at]; }

// The ways the kanji of a run (the forms of each) take the reading `piece`
// one after the other, each with one of its table readings; at most two
// are counted.
void Per_kanji(const std::vector<const Table_forms*>& run, std::size_t k, const std::vector<std::string>& piece,
               std::size_t at, std::vector<std::size_t>& cuts, std::vector<std::vector<std::size_t>>& found,
               Dead_ends& dead, Anchored_search& search) {
  if (found.size() >= 2 || !Step(search) || Dead(dead, k, at)) return;
  if (k == run.size()) {
    if (at == piece.size()) found.push_back(cuts);
    return;
  }
  const std::size_t before = found.size();
  const std::size_t left_kanji = run.size() - k - 1;
  for (std::size_t end = at + 1;
       end + left_kanji <= piece.size() && end - at <= run[k]->longest && Step(search); ++end) {
    if (!Table_reads(*run[k], piece, at, end)) continue;
    cuts.push_back(end);
    Per_kanji(run, k + 1, piece, end, cuts, found, dead, search);
    cuts.pop_back();
  }
  if (found.size() == before && !search.over_budget) Dead(dead, k, at) = 1;
}

// The ways of Per_kanji for a whole run (dead ends of its own, the steps
// counted in `search`).
std::vector<std::vector<std::size_t>> Kanji_ways(const Csvlist& csvlist, const std::vector<std::string>& run,
                                                 const std::vector<std::string>& piece, Anchored_search& search) {
  std::vector<std::vector<std::size_t>> ways;
  // A run longer than its part of the reading has no way (each kanji takes
  // one character at least): nothing to look up.
  if (run.size() > piece.size()) return ways;
  std::vector<const Table_forms*> forms;
  forms.reserve(run.size());
  for (const std::string& kanji : run) forms.push_back(&Cached_forms_of(csvlist, kanji));
  std::vector<std::size_t> cuts;
  Dead_ends dead = Make_dead_ends(run.size(), piece.size());
  Per_kanji(forms, 0, piece, 0, cuts, ways, dead, search);
  return ways;
}

// One way of cutting the reading at the anchors: for each kanji run, the
// span of the reading it takes.
struct Split {
  std::vector<std::pair<std::size_t, std::size_t>> spans;
};

void Find_splits(const std::vector<Run>& runs, std::size_t r, const std::vector<std::string>& reading,
                 std::size_t at, Split& split, std::vector<Split>& found, Dead_ends& dead, Anchored_search& search) {
  if (static_cast<int>(found.size()) >= kMaxSplits || !Step(search) || Dead(dead, r, at)) return;
  if (r == runs.size()) {
    if (at == reading.size()) found.push_back(split);
    return;
  }
  const std::size_t before = found.size();
  const Run& run = runs[r];
  if (!run.kanji) {
    std::size_t next = at;
    for (const std::string& c : run.chars) {
      if (next >= reading.size() || KatakanaToHiragana(c) != reading[next]) break;
      ++next;
    }
    if (next - at == run.chars.size()) Find_splits(runs, r + 1, reading, next, split, found, dead, search);
  } else {
    for (std::size_t end = at + 1; end <= reading.size() && !search.over_budget; ++end) {
      split.spans.emplace_back(at, end);
      Find_splits(runs, r + 1, reading, end, split, found, dead, search);
      split.spans.pop_back();
    }
  }
  if (found.size() == before && !search.over_budget) Dead(dead, r, at) = 1;
}

void Append_ruby(std::string& out, std::string_view base, std::string_view reading, const Config& Cnfdata) {
  out.append(Cnfdata.Kugiri1).append(base).append(Cnfdata.Kakko1);
  out.append(reading).append(Cnfdata.Kakko2).append(Cnfdata.Kugiri2);
}

bool Known_char(const Reading& readmode, std::string_view c) { return Is_known(readmode, utf8::Decode(c, 0).code); }

// Where a run of three kanji or more has no way per kanji (a word read as a
// whole, 紅葉, followed by one of its own, 狩 が), the length of the end of
// `piece` that the run's last kanji takes, when the table reads it in
// exactly one way and leaves two characters or more to the rest; 0
// otherwise.
std::size_t Last_kanji_part(const Csvlist& csvlist, const std::vector<std::string>& run,
                            const std::vector<std::string>& piece) {
  if (run.size() < 3 || piece.size() < run.size()) return 0;
  const Table_forms& last = Cached_forms_of(csvlist, run.back());
  std::size_t found = 0;
  for (std::size_t length = 1; length <= last.longest && length + 2 <= piece.size(); ++length) {
    if (!Table_reads(last, piece, piece.size() - length, piece.size())) continue;
    if (found != 0) return 0;  // two ways: the whole run stays one word
    found = length;
  }
  return found;
}

void Append_group(std::string& out, std::string_view base, std::string_view reading, bool known,
                  const Config& Cnfdata) {
  if (known) {
    out.append(base);
  } else {
    Append_ruby(out, base, reading, Cnfdata);
  }
}

}  // namespace

std::optional<std::string> Anchored_token(std::string_view surface, std::string_view features,
                                          const Config& Cnfdata, const Csvlist& csvlist, const Reading& readmode,
                                          Anchored_search* given) {
  Anchored_search own;
  Anchored_search& search = given != nullptr ? *given : own;
  search.nodes = 0;
  search.over_budget = false;
  const std::vector<std::string> reading = Chars(features);
  const std::vector<Run> runs = Runs(surface);
  if (reading.size() > kMaxChars || runs.size() > kMaxChars) return std::nullopt;
  std::vector<Split> splits;
  Split split;
  Dead_ends dead = Make_dead_ends(runs.size(), reading.size());
  Find_splits(runs, 0, reading, 0, split, splits, dead, search);

  // The split whose kanji runs the table supports most; the first of equals.
  const Split* best = nullptr;
  int best_score = -1;
  for (const Split& s : splits) {
    if (search.over_budget) break;
    int score = 0;
    std::size_t k = 0;
    for (const Run& run : runs) {
      if (!run.kanji) continue;
      const auto [from, to] = s.spans[k++];
      const std::vector<std::string> piece(reading.begin() + static_cast<std::ptrdiff_t>(from),
                                           reading.begin() + static_cast<std::ptrdiff_t>(to));
      if (!Kanji_ways(csvlist, run.chars, piece, search).empty()) ++score;
    }
    if (score > best_score) {
      best = &s;
      best_score = score;
    }
  }

  // No split, or a search too long to finish: the standard alignment decides.
  if (best == nullptr || search.over_budget) return std::nullopt;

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
    std::vector<std::vector<std::size_t>> ways;
    if (run.chars.size() > 1) ways = Kanji_ways(csvlist, run.chars, piece, search);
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
    } else if (const std::size_t last = ways.empty() ? Last_kanji_part(csvlist, run.chars, piece) : 0; last != 0) {
      // The rest of the run as one word, the last kanji on its own.
      const std::size_t rest = run.chars.size() - 1;
      const bool rest_known = std::all_of(run.chars.begin(), run.chars.end() - 1,
                                          [&](const std::string& c) { return Known_char(readmode, c); });
      Append_group(out, Join(run.chars, 0, rest), Join(piece, 0, piece.size() - last), rest_known, Cnfdata);
      Append_group(out, run.chars.back(), Join(piece, piece.size() - last, piece.size()),
                   Known_char(readmode, run.chars.back()), Cnfdata);
    } else if (std::all_of(run.chars.begin(), run.chars.end(), [&](const std::string& c) { return Known_char(readmode, c); })) {
      // One reading over kanji the reader all knows: none.
      out.append(Join(run.chars, 0, run.chars.size()));
    } else {
      Append_ruby(out, Join(run.chars, 0, run.chars.size()), Join(piece, 0, piece.size()), Cnfdata);
    }
  }
  if (search.over_budget) return std::nullopt;
  return out;
}
