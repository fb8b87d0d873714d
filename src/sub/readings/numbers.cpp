// Numbers that no counter took: said whole, as minutes where the context
// settles it, and 一日 as a day where the context makes it one.

#include "sub/readings/numbers.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "sub/readings/counters.h"
#include "sub/readings/nearest.h"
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
  if (first < 0x4E00 || first > 0x9FFF || !Token_field(word, 0).starts_with("名詞")) return Onset::other;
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
  return One_of(Token_field(after, 6), {"待つ", "遅れる", "経つ", "過ぎる", "かかる", "掛かる"});
}

// Whether nothing tells a 十分 or 一分 that the analyser took for minutes
// from "enough" (いちぶ for 一分): the end, a mark, or words that follow
// "enough" (十分な, 十分に, 十分だ, 十分です).
bool Enough_or_end(const std::vector<Token>& tokens, std::size_t next) {
  if (next >= tokens.size()) return true;
  const Token& after = tokens[next];
  if (Token_field(after, 0) == "記号" || after.reading.empty()) return true;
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

bool Ends_sentence(const Token& token) {
  return One_of(token.surface, {"。", "！", "？", "!", "?", "．"}) || Token_field(token, 1) == "句点";
}

// Words of writing that make 行 after a number a line of text (三行書く,
// 一行ずつ読む, 二行空ける), not a party (一行 いっこう) or banks (三行
// さんこう).
constexpr std::string_view kTextVerbs[] = {"書く",   "読む",   "空ける", "開ける", "写す", "消す",   "削る",
                                           "綴る",   "記す",   "詰める", "飛ばす", "引く", "抜き出す", "読める",
                                           "書ける", "読み飛ばす"};
constexpr std::string_view kTextNouns[] = {"文",     "文章", "文字", "詩",   "句",   "段落", "行間", "ページ",
                                           "頁",     "日記", "手紙", "原稿", "記事", "本文", "冒頭", "末尾",
                                           "余白",   "空白", "改行", "削除", "追加", "挿入", "引用", "コード",
                                           "小説",   "作文", "メール", "書類", "歌詞", "台詞", "せりふ", "見出し"};
// Words before の that pick out a line (最初の一行, 最後の一行).
constexpr std::string_view kLineBefore[] = {"最初", "最後", "次", "前", "冒頭", "末尾", "上", "下", "終わり", "始め",
                                            "初め"};

bool Listed_in(std::string_view s, std::span<const std::string_view> list) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

bool Text_word(const Token& token) {
  return Listed_in(Token_field(token, 6), kTextVerbs) || Listed_in(token.surface, kTextNouns);
}

// Whether the count of 行 that ends at tokens[last] counts lines of text:
// ずつ, おき or 分 after it, a word of writing next after it past a
// particle (一行も読めない, 二行空ける, 三行の文), or a line picked out
// before it (最初の一行).
bool Counts_lines(const std::vector<Token>& tokens, std::size_t first, std::size_t last) {
  std::size_t k = last + 1;
  if (k < tokens.size() && One_of(tokens[k].surface, {"ずつ", "おき", "置き", "分", "ごと"})) return true;
  while (k < tokens.size() && Token_field(tokens[k], 0) == "助詞" &&
         One_of(tokens[k].surface, {"を", "も", "だけ", "しか", "で", "の", "に", "ほど", "くらい", "ぐらい"})) {
    ++k;
  }
  if (k < tokens.size() && Text_word(tokens[k])) return true;
  if (first >= 2 && tokens[first - 1].surface == "の" &&
      (Listed_in(tokens[first - 2].surface, kLineBefore) || Text_word(tokens[first - 2]))) {
    return true;
  }
  // Before it, past を: 文章を二行削る, 行間を一行空ける.
  return first >= 2 && tokens[first - 1].surface == "を" && Text_word(tokens[first - 2]) && k < tokens.size() &&
         Token_field(tokens[k], 0) == "動詞";
}

// Footwear, which 足 counts in pairs (靴を一足 いっそく).
bool Is_footwear(std::string_view s) {
  return s.find("靴") != std::string_view::npos ||
         One_of(s, {"足袋", "下駄", "草履", "草鞋", "雪駄", "スニーカー", "ブーツ", "サンダル", "スリッパ", "パンプス",
                    "ソックス", "ストッキング", "ハイヒール", "ローファー", "上履き", "上履"});
}

// Whether 一足 at tokens[i] is a pair of shoes: footwear in the same
// sentence, and none of the words that make it a step (一足先に, 一足早く,
// 一足遅れて, 一足違い).
bool Pair_of_shoes(const std::vector<Token>& tokens, std::size_t i, Nearest& footwear) {
  if (i + 1 < tokens.size() &&
      One_of(Token_field(tokens[i + 1], 6), {"先", "早い", "遅い", "遅れる", "違い", "前", "出す", "踏み出す"})) {
    return false;
  }
  const auto stop = [&](std::size_t k) { return Ends_sentence(tokens[k]); };
  const auto hit = [&](std::size_t k) { return Is_footwear(tokens[k].surface); };
  return Hit_behind(footwear, tokens, i, stop, hit) || Hit_ahead(footwear, tokens, i + 1, stop, hit);
}

// Words of a month that make the 一日 just after them its first day
// (毎月一日 ついたち, 来月一日).
bool Month_word(std::string_view s) {
  return One_of(s, {"毎月", "今月", "来月", "先月", "翌月", "前月", "当月", "同月", "月々", "毎月毎月"});
}

// The native count of three, four, six and eight said without its small
// tsu (み, よ, む, や), for a numeral of those; empty otherwise.
std::string_view Compound_count_stem(std::string_view numeral) {
  if (numeral == "三") return "み";
  if (numeral == "四") return "よ";
  if (numeral == "六") return "む";
  if (numeral == "八") return "や";
  return {};
}

// The reading of a count the analyser read whole (三つ ミッツ) as the first
// part of a compound (みつ); empty for any other word.
std::string_view Compound_count(std::string_view surface) {
  static constexpr std::pair<std::string_view, std::string_view> kCounts[] = {
      {"三つ", "みつ"}, {"四つ", "よつ"}, {"六つ", "むつ"}, {"八つ", "やつ"}};
  for (const auto& [count, reading] : kCounts) {
    if (surface == count) return reading;
  }
  return {};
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
    // 一日 just after a month word is its first day (毎月一日 ついたち).
    if (next && next->surface == "日" && next->kind == Token_kind::counter && number == "一" && !out.empty() &&
        Month_word(out.back().surface)) {
      out.push_back({Span(tokens[i], *next), t.unquoted.emplace_back("ついたち"), Token_kind::other, {}});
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
    // Lines of text (二行空ける にぎょう, 三行ずつ さんぎょう): read as the
    // lines counted from the top, without め.
    if (next && next->surface == "行" && next->kind == Token_kind::counter && Counts_lines(tokens, i, end)) {
      if (std::optional<Counter_read> read = Counter_reading(number, "行目", false)) {
        const auto drop_me = [](std::string& s) {
          if (s.ends_with("め")) s.resize(s.size() - std::string_view("め").size());
        };
        drop_me(read->whole);
        drop_me(read->counter);
        if (!Number_reading(number)) {
          out.insert(out.end(), tokens.begin() + static_cast<std::ptrdiff_t>(i),
                     tokens.begin() + static_cast<std::ptrdiff_t>(end));
          out.push_back({next->surface, t.unquoted.emplace_back(read->counter), Token_kind::other, {}});
        } else {
          out.push_back({Span(tokens[i], *next), t.unquoted.emplace_back(read->whole), Token_kind::other, {}});
        }
        i = end + 1;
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
  Nearest footwear;  // footwear in the sentence, for 一足
  for (std::size_t i = 0; i < out.size(); ++i) {
    // 一行目, 一行ずつ, 一行書く: the analyser's 一行 is いっこう, a party.
    if (out[i].surface == "一行" && out[i].reading == "イッコウ" &&
        ((i + 1 < out.size() && out[i + 1].surface == "目") || Counts_lines(out, i, i))) {
      out[i].reading = t.unquoted.emplace_back("いちぎょう");
    }
    // 一足 of shoes (靴を一足 いっそく); the analyser reads it ひとあし, a step.
    if (out[i].surface == "一足" && out[i].reading == "ヒトアシ" && Pair_of_shoes(out, i, footwear)) {
      out[i].reading = t.unquoted.emplace_back("いっそく");
    }
    // 分 as a tenth (五分咲き ごぶざき, 七分袖, 五分五分).
    if (i > 0 && out[i].surface == "分" && out[i].kind == Token_kind::counter && Is_number(out[i - 1]) &&
        Is_not_minutes(out, i) && out[i + 1].surface != "の") {
      out[i].reading = t.unquoted.emplace_back("ぶ");
    }
  }
  // みっつ, よっつ, むっつ, やっつ lose their small tsu as the first part
  // of a compound (三つ星 みつぼし, 八つ橋 やつはし, 三ツ星); the others keep
  // their whole count (五つ星 いつつぼし).
  for (std::size_t i = 0; i + 1 < out.size(); ++i) {
    // 目 makes an ordinal of the whole count (三つ目 みっつめ).
    if (Token_field(out[i + 1], 1) != "接尾" || out[i + 1].surface == "目" ||
        !Adjacent(out[i], out[i + 1])) {
      continue;
    }
    if (const std::string_view count = Compound_count(out[i].surface); !count.empty()) {
      out[i].reading = count;
    } else if (i > 0 && (out[i].surface == "つ" || out[i].surface == "ツ") && Adjacent(out[i - 1], out[i])) {
      const std::string_view stem = Compound_count_stem(out[i - 1].surface);
      if (!stem.empty()) out[i - 1].reading = stem;
    }
  }
  // 十分 that the analyser reads as "enough" but the context makes minutes
  // (十分後, 十分ほど, 三時十分, 徒歩十分).
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (out[i].surface == "十分" && Token_field(out[i], 1) == "形容動詞語幹" &&
        (Time_before(out, i) || Time_after(out, i + 1))) {
      out[i].reading = t.unquoted.emplace_back("じゅっぷん");
    }
  }
  tokens.swap(out);
}
