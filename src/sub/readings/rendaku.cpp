// Sequential voicing (rendaku) at the join of a native compound that the
// analyser cut into its parts. In a compound of native words the second
// part's first kana is voiced (夏空 なつぞら, 谷底 たにぞこ, 荒れ寺
// あれでら) unless a voiced kana follows in it already (Lyman's law: 風
// かぜ, 札 ふだ stay as they are) or the part is one of the few that stay
// plain (書き手 かきて, 読み方 よみかた, 人魚姫 にんぎょひめ). A verb's
// noun form voices only where it is listed: the manner of doing it
// (仁王立ち におうだち, 十文字斬り じゅうもんじぎり), never the verb of
// its object (旗振り はたふり, 羊飼い ひつじかい).

#include "sub/readings/rendaku.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

#include "sub/readings/on_readings.h"
#include "sub/readings/script.h"
#include "sub/readings/voicing.h"
#include "text/utf8.h"
#include "text/word_list.h"

namespace {

struct Rendaku_word {
  std::string_view word;
  std::string_view reading;  // hiragana
};

#include "sub/readings/rendaku_table.inc"

std::string_view Pos(const Token& token) { return Token_field(token, 0); }
std::string_view Pos1(const Token& token) { return Token_field(token, 1); }

// What a piece of text is written in.
struct Shape {
  int kanji = 0;
  int hiragana = 0;
  int katakana = 0;  // ー too
  int other = 0;
  std::string_view first_kanji;
  bool kana_tail = false;  // ends in hiragana: 生き, 振り
};

Shape Shape_of(std::string_view s) {
  Shape shape;
  for (std::size_t i = 0; i < s.size();) {
    const utf8::Char c = utf8::Decode(s, i);
    shape.kana_tail = false;
    if (c.code == utf8::kInvalid) {
      ++shape.other;
    } else if (IsKanji(c.code)) {
      if (shape.kanji++ == 0) shape.first_kanji = s.substr(i, c.length);
    } else if (IsHiragana(c.code)) {
      ++shape.hiragana;
      shape.kana_tail = true;
    } else if (IsKatakana(c.code) || c.code == 0x30FC) {
      ++shape.katakana;
    } else {
      ++shape.other;
    }
    i += c.length;
  }
  return shape;
}

// A kanji read with one of its on readings (hiragana).
bool On_read(std::string_view kanji, std::string_view reading) {
  const On_entry* on = On_of(kanji);
  return on != nullptr && Has_word(on->readings, reading);
}

const Rendaku_word* Find(const Rendaku_word* begin, const Rendaku_word* end, std::string_view word) {
  const auto* it = std::lower_bound(begin, end, word, [](const Rendaku_word& e, std::string_view w) { return e.word < w; });
  return it != end && it->word == word ? it : nullptr;
}

bool Continuative(const Token& token) {
  return Pos(token) == "動詞" && Token_field(token, 5) == "連用形";
}

// The first part of a compound: a verb's continuative form (流し斬り), or
// a noun that is not a number, a pronoun, a word of time or a dependent
// one, written in kana (べた, ゆかり), in katakana (デョーデョー鳥), in
// kanji with kana after them (生き様, 振り飛車), as one kanji read kun
// (夏空), or in several kanji (十文字斬り, 運動靴).
bool First_part(const Token& token) {
  if (token.feature.empty()) return false;
  const Shape shape = Shape_of(token.surface);
  if (shape.other > 0) return false;
  if (Continuative(token)) return shape.kanji > 0;
  if (Pos(token) != "名詞" || token.kind != Token_kind::other) return false;
  const std::string_view pos1 = Pos1(token);
  if (pos1 != "一般" && pos1 != "形容動詞語幹" && pos1 != "サ変接続" && pos1 != "固有名詞") return false;
  if (shape.kanji == 0) return true;
  if (shape.kanji == 1 && shape.hiragana == 0 && shape.katakana == 0) {
    return !On_read(shape.first_kanji, KatakanaToHiragana(token.reading));
  }
  return true;
}

// A native noun of one kanji: one the analyser reads kun.
bool Native_noun(const Token& token, const Shape& shape, std::string_view reading) {
  if (Pos(token) != "名詞" || Pos1(token) != "一般") return false;
  if (shape.kanji != 1 || shape.hiragana > 0) return false;
  return On_of(shape.first_kanji) != nullptr && !On_read(shape.first_kanji, reading);
}

// A listed verb's continuative form of one kanji and its okurigana, as a
// verb or as the noun the analyser made of it (立ち).
bool Listed_verb_form(const Token& token, const Shape& shape, std::string_view reading) {
  if (shape.kanji != 1 || !shape.kana_tail || !token.surface.starts_with(shape.first_kanji)) return false;
  if (Continuative(token)) {
    return Find(std::begin(kVoicedVerbs), std::end(kVoicedVerbs), Token_field(token, 6)) != nullptr;
  }
  if (Pos(token) != "名詞" || Pos1(token) != "一般") return false;
  for (const Rendaku_word& verb : kVoicedVerbs) {
    if (verb.word.starts_with(shape.first_kanji) &&
        reading.substr(0, utf8::Decode(reading, 0).length) == verb.reading.substr(0, utf8::Decode(verb.reading, 0).length)) {
      return true;
    }
  }
  return false;
}

// A verb's continuative form used as a noun: at the end of the chunk or
// before a particle of a noun, だ or です, or a symbol; not a verb going
// on (辿り着いた, 飲み交わした).
bool Used_as_noun(const std::vector<Token>& tokens, std::size_t i) {
  if (Pos(tokens[i]) == "名詞" || i + 1 == tokens.size()) return true;
  const Token& next = tokens[i + 1];
  const std::string_view pos = Pos(next), pos1 = Pos1(next);
  if (pos == "助詞") return pos1 == "格助詞" || pos1 == "係助詞" || pos1 == "連体化" || pos1 == "並立助詞";
  if (pos == "助動詞") return Token_field(next, 6) == "だ" || Token_field(next, 6) == "です";
  return pos == "記号" || next.feature.empty();
}

}  // namespace

void Read_rendaku(Analyser& t, std::vector<Token>& tokens) {
  for (std::size_t i = 1; i < tokens.size(); ++i) {
    Token& second = tokens[i];
    const Token& first = tokens[i - 1];
    if (!Adjacent(first, second)) continue;
    if (second.reading.empty() || second.feature.empty() || second.kind != Token_kind::other) continue;
    const Shape shape = Shape_of(second.surface);
    // Both kinds of second part hold one kanji.
    if (shape.kanji != 1 || shape.katakana > 0 || shape.other > 0) continue;
    const std::string reading = KatakanaToHiragana(second.reading);
    const Voicing* v = First_voicing(reading);
    if (v == nullptr || Has_voiced(reading)) continue;
    if (Native_noun(second, shape, reading)) {
      const Rendaku_word* plain = Find(std::begin(kPlainNouns), std::end(kPlainNouns), second.surface);
      if (plain != nullptr && plain->reading == reading) continue;
    } else if (!Listed_verb_form(second, shape, reading) || !Used_as_noun(tokens, i)) {
      continue;
    }
    if (!First_part(first)) continue;
    second.reading = t.unquoted.emplace_back(std::string(v->voiced) + reading.substr(v->plain.size()));
  }
}
