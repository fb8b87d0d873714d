// Readings at the joins of compounds. The analyser cuts a word it does not
// know into known pieces and reads each piece as a word of its own: 銅坑 as
// 銅 どう and 坑 あな, 湯沢家 as 湯沢 and 家 か, 睡眠不足 as 睡眠 and 不足
// ふそく. Words listed in compound_table.inc that it cuts (母家 as 母 はは
// and 家 か) take their own readings (おもや); then three rules put the
// joins right, each from what the parts of speech and the readings say
// about the pieces:
//  - two single kanji that make one Sino-Japanese word take their on
//    readings, with the sound changes of such words at the join (食感
//    しょっかん, 岩壁 がんぺき);
//  - suffixes take the reading their place asks for (家 け after a
//    surname, 気 げ after a word of state, 人 にん after a verbal noun);
//  - native words listed in compound_table.inc voice their first kana
//    after a noun (不足 ぶそく, 好き ずき, 深い ぶかい).

#include "sub/readings/compounds.h"
#include "sub/readings/word_index.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

#include "sub/readings/on_readings.h"
#include "sub/readings/script.h"
#include "text/utf8.h"
#include "text/word_list.h"

namespace {

struct Voiced_word {
  std::string_view word;
  std::string_view reading;
  std::string_view voiced;
};

struct Alone_noun {
  std::string_view kanji;
  std::string_view suffix;  // the reading as a suffix, hiragana
  std::string_view noun;    // the reading as a word of its own
};

struct Cut_word {
  std::string_view first;     // the first piece
  std::string_view pieces;    // the pieces as the analyser cuts them, separated by |
  std::string_view readings;  // the reading of each piece in the word, separated by |
};

#include "sub/readings/compound_table.inc"

std::string_view Pos(const Token& token) { return Token_field(token, 0); }
std::string_view Pos1(const Token& token) { return Token_field(token, 1); }

// Whether a piece ends in a kanji (or a numeral of one: 一晩).
bool Ends_in_kanji(std::string_view s) {
  std::int32_t last = 0;
  for (std::size_t i = 0; i < s.size();) {
    const utf8::Char c = utf8::Decode(s, i);
    last = c.code;
    i += c.length;
  }
  return last != 0 && last != utf8::kInvalid && IsKanji(last);
}

// --- Words the analyser cuts ---------------------------------------------

std::vector<std::string_view> Split_bars(std::string_view s) {
  std::vector<std::string_view> out;
  while (true) {
    const std::size_t bar = s.find('|');
    out.push_back(s.substr(0, bar));
    if (bar == std::string_view::npos) return out;
    s.remove_prefix(bar + 1);
  }
}

// The reading of `surface`, a form of the word `base` whose reading is
// `reading`: the kana after the kanji the two share change (切る ぎる,
// 切っ ぎっ); empty when the reading does not end in the base's kana.
std::string Inflected(std::string_view base, std::string_view surface, std::string_view reading) {
  std::size_t same = 0;
  while (same < base.size() && same < surface.size()) {
    const utf8::Char a = utf8::Decode(base, same);
    const utf8::Char b = utf8::Decode(surface, same);
    if (a.code == utf8::kInvalid || a.code != b.code || a.length != b.length) break;
    same += a.length;
  }
  const std::string tail = KatakanaToHiragana(base.substr(same));
  if (same == 0 || !reading.ends_with(tail)) return {};
  return std::string(reading.substr(0, reading.size() - tail.size())) + KatakanaToHiragana(surface.substr(same));
}

// Whether the row `word` matches the tokens from `i` on; when it does,
// `read` holds the new reading of each token it covers. A token covers
// one piece or, where an earlier step joined tokens (a number and a
// counter: 百合), several whole pieces; an inflecting last piece stands
// for its forms.
bool Match_cut(const Cut_word& word, const std::vector<Token>& tokens, std::size_t i,
               std::vector<std::string>& read) {
  const std::vector<std::string_view> pieces = Split_bars(word.pieces);
  const std::vector<std::string_view> readings = Split_bars(word.readings);
  read.clear();
  for (std::size_t k = 0, j = i; k < pieces.size(); ++j) {
    if (j >= tokens.size()) return false;
    const Token& token = tokens[j];
    if (token.kind == Token_kind::user_word) return false;  // the user's word stays whole
    std::string joined, reading;
    std::size_t m = k;
    while (m < pieces.size() && joined.size() < token.surface.size()) {
      joined += pieces[m];
      reading += readings[m];
      ++m;
    }
    if (joined == token.surface) {
      read.push_back(std::move(reading));
      k = m;
      continue;
    }
    const std::string_view pos = Pos(token);
    if (k + 1 == pieces.size() && (pos == "動詞" || pos == "形容詞") &&
        Token_field(token, 6) == pieces[k]) {
      std::string form = Inflected(pieces[k], token.surface, readings[k]);
      if (form.empty()) return false;
      read.push_back(std::move(form));
      ++k;
      continue;
    }
    return false;
  }
  return true;
}

// Joins the words of compound_table.inc that the analyser cut into pieces
// with their own readings into one token each, read as the word is (母家
// おもや, 千切った ちぎった), except after a number, where a number's pieces
// are the number's (三百合 さんびゃくごう).
void Read_cut_words(Analyser& t, std::vector<Token>& tokens) {
  std::vector<std::string> read;
  std::vector<Token> out;  // filled from the first word found on
  bool changed = false;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    // Every listed word starts with a kanji.
    const utf8::Char lead = tokens[i].surface.empty() ? utf8::Char{0, 0} : utf8::Decode(tokens[i].surface, 0);
    const bool kanji = lead.code != utf8::kInvalid && IsKanji(lead.code);
    const bool after_number =
        kanji && i > 0 && (tokens[i - 1].kind == Token_kind::number || Pos1(tokens[i - 1]) == "数");
    bool found = false;
    for (const Cut_word& word : kCutWords) {
      if (!kanji || after_number) break;
      if (tokens[i].surface.starts_with(word.first) && Match_cut(word, tokens, i, read)) {
        found = true;
        break;
      }
    }
    if (!found) {
      if (changed) out.push_back(tokens[i]);
      continue;
    }
    if (!changed) out.assign(tokens.begin(), tokens.begin() + static_cast<std::ptrdiff_t>(i));
    changed = true;
    std::string reading;
    for (const std::string& r : read) reading += r;
    const Token& last = tokens[i + read.size() - 1];
    out.push_back({Span(tokens[i], last), t.unquoted.emplace_back(std::move(reading)), Token_kind::other, {}});
    i += read.size() - 1;
  }
  if (changed) tokens.swap(out);
}

// --- Two single kanji as one Sino-Japanese word ---------------------------

// How the analyser read one kanji of a pair.
enum class Read_as { none, on, kun };

Read_as Read_kind(const Token& token, const On_entry& on) {
  if (token.reading.empty()) return Read_as::none;
  return Has_word(on.readings, KatakanaToHiragana(token.reading)) ? Read_as::on : Read_as::kun;
}

// A piece that can be the first or second half of a noun compound: a noun
// other than a number, a name or a time word, or (first only) a prefix
// before nouns (入玉 にゅうぎょく).
bool Noun_part(const Token& token, bool first) {
  const std::string_view pos = Pos(token), pos1 = Pos1(token);
  if (first && pos == "接頭詞" && pos1 == "名詞接続") return true;
  if (pos != "名詞" || token.kind != Token_kind::other) return false;
  return pos1 == "一般" || pos1 == "サ変接続" || pos1 == "形容動詞語幹" || pos1 == "接尾";
}

bool Sino_suffix(std::string_view s) {
  return std::binary_search(std::begin(kSinoSuffixes), std::end(kSinoSuffixes), s);
}

// Where a kanji run holds two single kanji side by side that are not part
// of a longer run of single kanji (whose pairs the analyser's cuts do not
// show), reads them as one word of on readings when the tokens say it is
// one: one of them has no reading of the analyser's (a kanji it does not
// know as a word is a rare one, and rare kanji make Sino-Japanese words:
// 陰蔽 いんぺい); the first is read on and the second is a noun read kun
// (駅鈴 えきれい, 愛猫 あいびょう); the second is a Sino-Japanese suffix
// (石化 せきか); or both are read on already, when only the join changes
// (食感 しょっかん). A native noun before an on-read noun keeps its
// reading (鳥肉 とりにく, 耳栓 みみせん), as two native nouns do (白猫
// しろねこ).
void Read_kanji_pairs(Analyser& t, std::vector<Token>& tokens) {
  auto single = [&](std::size_t i) { return i < tokens.size() && Is_single_kanji(tokens[i].surface); };
  for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
    if (!single(i) || !single(i + 1) || (i > 0 && single(i - 1)) || single(i + 2)) continue;
    Token& a = tokens[i];
    Token& b = tokens[i + 1];
    if (!Noun_part(a, true) || !Noun_part(b, false)) continue;
    // A suffix joined to the word before it ends that word (午前中 雨,
    // 一晩中 雪); it starts no new one with the kanji after it.
    if (Pos1(a) == "接尾" && i > 0 && Adjacent(tokens[i - 1], a) && Ends_in_kanji(tokens[i - 1].surface)) continue;
    const On_entry* on_a = On_of(a.surface);
    const On_entry* on_b = On_of(b.surface);
    if (on_a == nullptr || on_b == nullptr) continue;
    const Read_as ka = Read_kind(a, *on_a);
    const Read_as kb = Read_kind(b, *on_b);
    const bool suffix = Pos1(b) == "接尾";
    bool one_word = false;
    if (ka == Read_as::none || kb == Read_as::none) one_word = ka != kb;
    if (ka == Read_as::on && kb == Read_as::kun) one_word = !suffix;
    if (ka == Read_as::kun && kb == Read_as::on) one_word = suffix && Sino_suffix(b.surface);
    if (ka == Read_as::on && kb == Read_as::on) one_word = true;
    if (!one_word) continue;
    std::string first = ka == Read_as::on ? KatakanaToHiragana(a.reading) : std::string(on_a->main);
    std::string second = kb == Read_as::on ? KatakanaToHiragana(b.reading) : std::string(on_b->main);
    Join_on(first, second);
    if (first != KatakanaToHiragana(a.reading)) a.reading = t.unquoted.emplace_back(first);
    if (second != KatakanaToHiragana(b.reading)) b.reading = t.unquoted.emplace_back(second);
    ++i;
  }
}

// --- Suffixes and voiced words --------------------------------------------

// A word that a following word can join in a compound: a noun that is not
// a number, a pronoun, a time word or a dependent one.
bool Compound_head(const Token& token) {
  if (Pos(token) != "名詞" || token.kind != Token_kind::other) return false;
  const std::string_view pos1 = Pos1(token);
  // 物, which the analyser takes for a dependent noun, heads compounds as
  // a thing (物好き ものずき).
  if (pos1 == "非自立" && token.surface == "物" && token.reading == "モノ") return true;
  return pos1 == "一般" || pos1 == "サ変接続" || pos1 == "形容動詞語幹" || pos1 == "固有名詞" ||
         pos1 == "接尾";
}

// A verb's continuative form joined to a noun (離れ部屋 はなれべや).
bool Continuative(const Token& token) {
  return Pos(token) == "動詞" && Token_field(token, 5) == "連用形";
}

// A word that can be a family name: a person's or a place's name (Japanese
// family names are mostly place names: 湯沢), or a word in katakana that
// the analyser does not know, a foreign name.
bool Family_name(const Token& token) {
  if (Pos(token) != "名詞") return false;
  const std::string_view kind = Token_field(token, 2);
  if (Pos1(token) == "固有名詞" && (kind == "人名" || kind == "地域")) return true;
  return token.reading.empty() && Is_katakana_word(token.surface);
}

void Set_reading(Analyser& t, Token& token, std::string reading) {
  token.reading = t.unquoted.emplace_back(std::move(reading));
}

const Voiced_word* Voiced_entry(const Token& token) {
  const std::string_view base = Token_field(token, 6);
  static const Word_index<Voiced_word> index =
      Make_word_index(std::span<const Voiced_word>(kVoicedWords), [](const Voiced_word& e) { return e.word; });
  const std::span<const Voiced_word> rows = Rows_of(index, base);
  return rows.empty() ? nullptr : rows.data();
}

// 気 as the noun of a phrase: before を, が, は or も, or before に and
// する, なる, 入る or かける (気になる, 気に入る).
bool Ki_of_a_phrase(const std::vector<Token>& tokens, std::size_t i) {
  if (i + 1 >= tokens.size()) return false;
  const Token& next = tokens[i + 1];
  if (Pos(next) != "助詞") return false;
  if (next.surface == "を" || next.surface == "が" || next.surface == "は" || next.surface == "も") return true;
  if (next.surface != "に" || i + 2 >= tokens.size()) return false;
  const std::string_view verb = Token_field(tokens[i + 2], 6);
  for (const std::string_view v : {"する", "なる", "入る", "かける", "掛ける", "かかる", "掛かる", "障る", "食う"}) {
    if (verb == v) return true;
  }
  return false;
}

const Alone_noun* Alone_entry(const Token& token) {
  if (Pos(token) != "名詞" || Pos1(token) != "接尾" || Token_field(token, 2) != "一般") return nullptr;
  static const Word_index<Alone_noun> index =
      Make_word_index(std::span<const Alone_noun>(kAloneNouns), [](const Alone_noun& e) { return e.kanji; });
  const std::span<const Alone_noun> rows = Rows_of(index, token.surface);
  return rows.empty() ? nullptr : rows.data();
}

// A word of time that no suffix joins: one the analyser marks as a time
// word (昨日, 朝方), one that ends in 中 (一日中, 年中, 午前中), or every
// day, morning or night (毎日, 毎朝).
bool Time_word(const Token& token) {
  if (Pos(token) != "名詞") return false;
  if (Pos1(token) == "副詞可能") return true;
  return token.surface.ends_with("中") || token.surface.starts_with("毎");
}

// A word standing alone as the subject, the object, the predicate or the
// place or means of an act: before が, は, も, を, に, へ, で, から, まで or だ.
bool Stands_alone_before(const std::vector<Token>& tokens, std::size_t next) {
  if (next >= tokens.size()) return false;
  const Token& word = tokens[next];
  const std::string_view s = word.surface;
  if (Pos(word) == "助詞") {
    return s == "が" || s == "は" || s == "も" || s == "を" || s == "に" || s == "へ" || s == "で" || s == "から" ||
           s == "まで";
  }
  return Pos(word) == "助動詞" && (Token_field(word, 6) == "だ" || Token_field(word, 6) == "です");
}

// A noun of two or more kanji read with their on readings (牧羊 ぼくよう).
bool Sino_word(const Token& token) {
  if (Pos(token) != "名詞" || token.kind != Token_kind::other || token.reading.empty()) return false;
  const std::string_view pos1 = Pos1(token);
  if (pos1 != "一般" && pos1 != "サ変接続" && pos1 != "形容動詞語幹" && pos1 != "固有名詞") return false;
  std::size_t kanji = 0;
  for (std::size_t k = 0; k < token.surface.size(); ++kanji) {
    const utf8::Char c = utf8::Decode(token.surface, k);
    if (c.code == utf8::kInvalid || !IsKanji(c.code)) return false;
    k += c.length;
  }
  if (kanji < 2) return false;
  return Reads_on(token.surface, KatakanaToHiragana(token.reading));
}

bool Sino_tail(Analyser& t, std::vector<Token>& tokens, std::size_t i) {
  Token& token = tokens[i];
  const Token& before = tokens[i - 1];
  if (!Is_single_kanji(token.surface) || Pos(token) != "名詞" || Pos1(token) != "一般") return false;
  if (!Adjacent(before, token) || !Sino_word(before)) return false;
  const On_entry* on = On_of(token.surface);
  if (on == nullptr || Has_word(on->readings, KatakanaToHiragana(token.reading))) return false;
  for (const Dictionary_entry& e : Entries_of(t, tokens, i)) {
    const std::string_view kind = Feature_field(e.feature, 2);
    if (Feature_field(e.feature, 0) != "名詞" || Feature_field(e.feature, 1) != "接尾" ||
        (kind != "一般" && kind != "地域")) {
      continue;
    }
    std::string second = KatakanaToHiragana(Feature_field(e.feature, 7));
    if (!Has_word(on->readings, second)) continue;
    std::string first = KatakanaToHiragana(before.reading);
    const std::string unchanged = first;
    Join_on(first, second);
    if (first != unchanged) return false;  // a sound change the analyser did not make before it
    Set_reading(t, token, std::move(second));
    return true;
  }
  return false;
}

void Read_suffixes(Analyser& t, std::vector<Token>& tokens) {
  for (std::size_t i = 1; i < tokens.size(); ++i) {
    Token& token = tokens[i];
    const Token& before = tokens[i - 1];
    if (token.reading.empty() || token.feature.empty()) continue;
    const std::string reading = KatakanaToHiragana(token.reading);
    // 家 after a family name is the family (湯沢家 ゆざわけ, スミス家
    // すみすけ).
    if (token.surface == "家" && reading == "か" && Family_name(before)) {
      Set_reading(t, token, "け");
      continue;
    }
    // 気 after a word of state or an adjective's stem is the look of it
    // (満足気 まんぞくげ, 寂し気 さびしげ); not the noun 気 of the phrases
    // 気をつける, 気がする, 気にする (十分気をつける).
    if (token.surface == "気" && reading == "き" && !Ki_of_a_phrase(tokens, i) &&
        ((Pos(before) == "名詞" && (Pos1(before) == "サ変接続" || Pos1(before) == "形容動詞語幹")) ||
         (Pos(before) == "形容詞" && Token_field(before, 5) == "ガル接続"))) {
      Set_reading(t, token, "げ");
      continue;
    }
    // A noun that the analyser took for a suffix after a time word, where
    // it stands alone before a particle (一日中雨が あめ, 年中風が かぜ).
    if (const Alone_noun* noun = Alone_entry(token);
        noun != nullptr && reading == noun->suffix && Time_word(before) && Stands_alone_before(tokens, i + 1)) {
      Set_reading(t, token, std::string(noun->noun));
      continue;
    }
    // 人 after a verbal noun is the one who does it (管理人 かんりにん).
    if (token.surface == "人" && reading == "じん" && Pos1(token) == "接尾" && Pos(before) == "名詞" &&
        Pos1(before) == "サ変接続") {
      Set_reading(t, token, "にん");
      continue;
    }
    // A kanji the analyser read as a native noun of its own after a word
    // of on readings, where the dictionary also knows it as a suffix read
    // on: the tail of one Sino-Japanese word (地底湖 ちていこ, 牧羊犬
    // ぼくようけん, 鉄道網 てつどうもう). Without such a suffix the native
    // noun stays (温泉宿 おんせんやど, 勉強机 べんきょうづくえ).
    if (Sino_tail(t, tokens, i)) continue;
    // A native word voiced after a noun (睡眠不足 すいみんぶそく).
    if (const Voiced_word* w = Voiced_entry(token)) {
      const std::string_view stem = w->reading.substr(0, utf8::Decode(w->reading, 0).length);
      if (reading.starts_with(stem) && (Compound_head(before) || Continuative(before))) {
        Set_reading(t, token, std::string(w->voiced.substr(0, stem.size())) + reading.substr(stem.size()));
      }
    }
  }
}

}  // namespace

void Read_compounds(Analyser& t, std::vector<Token>& tokens) {
  Read_cut_words(t, tokens);
  Read_kanji_pairs(t, tokens);
  Read_suffixes(t, tokens);
}
