// Numbers that no counter took: said whole, as minutes where the context
// settles it, and 一日 as a day where the context makes it one.

#include "sub/readings/numbers.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "sub/readings/counters.h"
#include "text/utf8.h"

namespace {

// Feature of a number made here from several of the analyser's.
constexpr std::string_view kNumberFeature = "名詞,数,*,*,*,*,*";

bool Is_number(const Token& token) { return token.kind == Token_kind::number || token.surface == "何"; }

bool One_of(std::string_view s, std::initializer_list<std::string_view> words) {
  for (const std::string_view w : words) {
    if (s == w) return true;
  }
  return false;
}

// The view that covers tokens[first] to tokens[last], pieces of one chunk.
std::string_view Span(const Token& first, const Token& last) {
  return {first.surface.data(),
          static_cast<std::size_t>(last.surface.data() + last.surface.size() - first.surface.data())};
}

bool Has_unit(std::string_view number) {
  for (const std::string_view unit : {"十", "百", "千", "万", "億", "兆"}) {
    if (number.find(unit) != std::string_view::npos) return true;
  }
  return false;
}

// The first character of a token, or 0.
std::int32_t First_code(std::string_view s) { return s.empty() ? 0 : utf8::Decode(s, 0).code; }

// How the word after a number starts, as far as a last 十 or 百 cares.
enum class Onset { k, s_or_t, h_katakana, other };

bool Is_in(std::int32_t c, std::u32string_view set) {
  return set.find(static_cast<char32_t>(c)) != std::u32string_view::npos;
}

// The onset of a counter in katakana (キロ, センチ, パーセント) by its
// surface, and of a noun in kanji (球, 桁, 社) by its reading.
Onset Onset_of(const Token& word) {
  constexpr std::u32string_view kK = U"カキクケコ";
  constexpr std::u32string_view kSt = U"サシスセソタチツテト";
  constexpr std::u32string_view kHp = U"ハヒフヘホパピプペポ";
  const std::int32_t first = First_code(word.surface);
  if (word.kind == Token_kind::counter && first >= 0x30A1 && first <= 0x30FC) {  // katakana
    if (Is_in(first, kK)) return Onset::k;
    if (Is_in(first, kSt)) return Onset::s_or_t;
    if (Is_in(first, kHp)) return Onset::h_katakana;
    return Onset::other;
  }
  if (first < 0x4E00 || first > 0x9FFF || !Feature_field(word.feature, 0).starts_with("名詞")) return Onset::other;
  const std::int32_t sound = First_code(word.reading);
  if (Is_in(sound, kK)) return Onset::k;
  if (Is_in(sound, kSt)) return Onset::s_or_t;
  return Onset::other;
}

// Whether the token before `i` ends a clock time (三時, 10時).
bool After_clock(const std::vector<Token>& tokens, std::size_t i) {
  if (i == 0) return false;
  const Token& before = tokens[i - 1];
  return before.surface.ends_with("時") && (before.reading.ends_with("じ") || before.reading.ends_with("ジ"));
}

// Words before a count of minutes: 徒歩十分, 約十分, 残り十分, ものの十分.
bool Time_before(const std::vector<Token>& tokens, std::size_t i) {
  if (i == 0) return false;
  if (After_clock(tokens, i)) return true;
  const std::string_view before = tokens[i - 1].surface;
  if (One_of(before, {"徒歩", "約", "およそ", "残り", "あと", "たった", "わずか", "僅か", "ほんの"})) return true;
  return i >= 2 && before == "の" && tokens[i - 2].surface == "もの";
}

// Words after a count of minutes: 十分後, 十分おき, 十分ほど, 十分待つ.
bool Time_after(const std::vector<Token>& tokens, std::size_t next) {
  if (next >= tokens.size()) return false;
  const Token& after = tokens[next];
  if (One_of(after.surface, {"後", "前", "間", "以内", "おき", "置き", "ごと", "毎", "程", "ほど", "くらい", "ぐらい",
                             "位", "足らず", "弱", "余り", "近く", "過ぎ", "遅れ"})) {
    return true;
  }
  return One_of(Feature_field(after.feature, 6), {"待つ", "遅れる", "経つ", "過ぎる", "かかる", "掛かる"});
}

// Whether nothing tells a 十分 or 一分 that the analyser took for minutes
// from "enough" (いちぶ for 一分): the end, a mark, or words that follow
// "enough" (十分な, 十分に, 十分だ, 十分です).
bool Enough_or_end(const std::vector<Token>& tokens, std::size_t next) {
  if (next >= tokens.size()) return true;
  const Token& after = tokens[next];
  if (Feature_field(after.feature, 0) == "記号" || after.reading.empty()) return true;
  return One_of(after.surface, {"な", "に", "だ", "です", "で", "と", "でしょ", "でしょう", "じゃ"});
}

// After a 一日 that is a length of time, not the first of a month.
bool Day_after(const std::vector<Token>& tokens, std::size_t next) {
  if (next >= tokens.size()) return false;
  const std::string_view after = tokens[next].surface;
  if (One_of(after, {"中", "じゅう", "に", "で", "も", "分", "当たり", "あたり", "当り", "おき", "置き", "ぶり", "がかり",
                     "掛かり", "限り", "単位"})) {
    return true;
  }
  // 一日一日
  return after == "一" && next + 1 < tokens.size() && tokens[next + 1].surface == "日";
}

}  // namespace

bool Is_not_minutes(const std::vector<Token>& tokens, std::size_t counter) {
  if (counter + 1 >= tokens.size() || tokens[counter].surface != "分") return false;
  const std::string_view after = tokens[counter + 1].surface;
  if (One_of(after, {"の", "咲き", "袖", "丈", "通り", "搗き"})) return true;
  // 五分五分: even.
  return tokens[counter + 1].kind == Token_kind::number && counter + 2 < tokens.size() &&
         tokens[counter + 2].surface.starts_with("分");
}

void Read_numbers(Analyser& t, std::vector<Token>& tokens) {
  std::vector<Token> out;
  out.reserve(tokens.size());
  for (std::size_t i = 0; i < tokens.size();) {
    const bool starts_run = Is_number(tokens[i]) && (i == 0 || !Is_number(tokens[i - 1]));
    if (!starts_run) {
      out.push_back(tokens[i++]);
      continue;
    }
    std::size_t end = i;
    while (end < tokens.size() && Is_number(tokens[end])) ++end;
    const std::string_view number = Span(tokens[i], tokens[end - 1]);
    const Token* next = end < tokens.size() ? &tokens[end] : nullptr;

    // 一分 and 十分 that the analyser counts as minutes (徒歩十分です): the
    // table leaves them to the context, since both are words as well.
    if (next && next->surface == "分" && next->kind == Token_kind::counter && One_of(number, {"一", "十"}) &&
        !Is_not_minutes(tokens, end) &&
        (Time_before(tokens, i) || Time_after(tokens, end + 1) || !Enough_or_end(tokens, end + 1))) {
      out.push_back({Span(tokens[i], *next), t.unquoted.emplace_back(number == "一" ? "いっぷん" : "じゅっぷん"),
                     Token_kind::other, {}});
      i = end + 1;
      continue;
    }
    // 一日 as a length of time (一日に三回, 一日で).
    const bool after_day = !out.empty() && out.back().surface == "一日" && out.back().reading == "いちにち";
    if (next && next->surface == "日" && next->kind == Token_kind::counter && number == "一" &&
        (after_day || Day_after(tokens, end + 1))) {
      out.push_back({Span(tokens[i], *next), t.unquoted.emplace_back("いちにち"), Token_kind::other, {}});
      i = end + 1;
      continue;
    }
    // A line counted from the top (三行目 さんぎょうめ).
    if (next && next->surface == "行" && end + 1 < tokens.size() && tokens[end + 1].surface == "目") {
      if (const std::optional<Counter_read> read = Counter_reading(number, "行目", false)) {
        if (!Number_reading(number)) {
          // Digits take no reading: the counter shows its own part.
          out.insert(out.end(), tokens.begin() + static_cast<std::ptrdiff_t>(i),
                     tokens.begin() + static_cast<std::ptrdiff_t>(end));
          out.push_back({Span(*next, tokens[end + 1]), t.unquoted.emplace_back(read->counter), Token_kind::other, {}});
        } else {
          out.push_back({Span(tokens[i], tokens[end + 1]), t.unquoted.emplace_back(read->whole), Token_kind::other, {}});
        }
        i = end + 2;
        continue;
      }
    }
    // A number said whole. 十 and 百 at its end take っ before a word
    // that starts with a voiceless k (百キロ ひゃっキロ, 百球 ひゃっきゅう);
    // 十 also before s and t (十センチ, 十社 じゅっしゃ), and before h and p
    // where the word is a katakana counter that is said with them as it is
    // written (十パーセント, 十ヘクタール).
    std::optional<std::string> reading;
    if (end - i >= 2 && Has_unit(number)) reading = Number_reading(number);
    const Onset onset = next ? Onset_of(*next) : Onset::other;
    if (onset != Onset::other) {
      if (!reading && (number == "十" || number == "百")) reading = Number_reading(number);
      if (reading && reading->ends_with("じゅう")) {
        reading->replace(reading->size() - std::string_view("う").size(), std::string_view("う").size(), "っ");
      } else if (reading && reading->ends_with("ひゃく") && onset == Onset::k) {
        reading->replace(reading->size() - std::string_view("く").size(), std::string_view("く").size(), "っ");
      } else if (end - i < 2) {
        reading.reset();
      }
    }
    if (reading) {
      out.push_back({number, t.unquoted.emplace_back(*reading), Token_kind::number, kNumberFeature});
    } else {
      out.insert(out.end(), tokens.begin() + static_cast<std::ptrdiff_t>(i),
                 tokens.begin() + static_cast<std::ptrdiff_t>(end));
    }
    i = end;
  }
  for (std::size_t i = 0; i < out.size(); ++i) {
    // 一行目: the analyser's 一行 is いっこう, a party.
    if (out[i].surface == "一行" && i + 1 < out.size() && out[i + 1].surface == "目") {
      out[i].reading = t.unquoted.emplace_back("いちぎょう");
    }
    // 分 as a tenth (五分咲き ごぶざき, 七分袖, 五分五分).
    if (i > 0 && out[i].surface == "分" && out[i].kind == Token_kind::counter && Is_number(out[i - 1]) &&
        Is_not_minutes(out, i) && out[i + 1].surface != "の") {
      out[i].reading = t.unquoted.emplace_back("ぶ");
    }
  }
  // 十分 that the analyser reads as "enough" but the context makes minutes
  // (十分後, 十分ほど, 三時十分, 徒歩十分).
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (out[i].surface == "十分" && Feature_field(out[i].feature, 1) == "形容動詞語幹" &&
        (Time_before(out, i) || Time_after(out, i + 1))) {
      out[i].reading = t.unquoted.emplace_back("じゅっぷん");
    }
  }
  tokens.swap(out);
}
