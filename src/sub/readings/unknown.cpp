// Readings of the kanji words that the analyser does not know. MeCab
// gives such a run of kanji as an unknown word: a noun with no reading
// (爆睡 名詞,一般,*,*,*,*,*). A compound of Joyo kanji that no dictionary
// lists is nearly always a Sino-Japanese word made the ordinary way, and
// a reader says it with each kanji's main on reading, joined as such words
// join (拭払 しょくふつ, 嘆服 たんぷく). The guess is made only where it is
// sound:
//  - every kanji has an on reading in the Joyo list or, in a compound, is a
//    kanji outside the list with the on reading the analyser's dictionary
//    shows in its Sino-Japanese words (哭泣 こっきゅう: 哭 from 痛哭, 鬼哭);
//    a kanji with no such reading, or a Joyo kanji with kun readings only,
//    is left (霖雨, 頸椎). A lone kanji outside the list is left too: used
//    as a word of its own it is a kun word more often than not (煤 すす,
//    硯 すずり; of the kanji with a reading in the table that the
//    dictionary lists alone, two in three read otherwise);
//  - the word is no name: the analyser's guess of a person's or a place's
//    name, a word after a person's name (高橋 and a given name), before
//    one (a family name before 太郎), before a title (嗣江様, 君) or
//    before 町, 市, 村 (濡汐町) stays without a reading, as a wrong
//    reading of a name misleads more than none;
//  - a lone kanji is read only where nothing after it can be its
//    okurigana: at the end, or before a symbol, katakana, a kanji, or the
//    particles を, の and へ (燥ぐ, 剝がした are left); kana the analyser
//    does not know either, right after a word, are taken for its
//    okurigana too (煌びやか).
// The analyser makes unknown words of one or two kanji, so a longer run
// comes in pieces (羞花 閉月). Each piece is read on its own, with no join
// between them: a four-kanji compound is two words, and Sino-Japanese
// does not join across words (学術研究 がくじゅつけんきゅう).

#include "sub/readings/unknown.h"

#include <string>
#include <string_view>

#include "sub/readings/on_readings.h"
#include "sub/readings/rare_on.h"
#include "sub/readings/script.h"
#include "sub/readings/variants.h"
#include "text/utf8.h"

namespace {

// A token the analyser found in no dictionary: a noun with no reading and
// no base form.
bool Unknown_noun(const Token& token) {
  return token.reading.empty() && Token_field(token, 0) == "名詞" &&
         Token_field(token, 6) == "*";
}

// A person's or a place's name, the analyser's guess for a word it does
// not know or a name it knows.
bool Name(const Token& token) {
  if (Token_field(token, 1) != "固有名詞") return false;
  const std::string_view kind = Token_field(token, 2);
  return kind == "人名" || kind == "地域";
}

// A title or form of address after a person's name (様, さん, 氏, and 君,
// which the analyser takes for a pronoun), or a word after a place's name
// (町, 市, 県).
bool Name_suffix(const Token& token) {
  if (token.surface == "君") return true;
  if (Token_field(token, 0) != "名詞" || Token_field(token, 1) != "接尾") return false;
  const std::string_view kind = Token_field(token, 2);
  return kind == "人名" || kind == "地域";
}

// A person's name the analyser knows (高橋, 翔): a word after it is a
// part of the name.
bool Person(const Token& token) {
  return Token_field(token, 1) == "固有名詞" && Token_field(token, 2) == "人名";
}

// The main on readings of the kanji of `surface`, joined as one word;
// empty when a character is no kanji of the Joyo list with an on reading,
// or, with `rare`, no kanji outside the list with a reading of the
// dictionary's words either.
std::string On_reading(std::string_view surface, bool rare) {
  std::string word;
  for (std::size_t i = 0; i < surface.size();) {
    const utf8::Char c = utf8::Decode(surface, i);
    if (c.code == utf8::kInvalid || !IsKanji(c.code)) return {};
    // The tables hold the kanji in the forms of the dictionary (高 for 髙).
    const std::string kanji = Analysed_form(surface.substr(i, c.length));
    const On_entry* on = On_of(kanji);
    std::string next(on != nullptr ? on->main : rare ? Rare_on_of(kanji) : std::string_view());
    if (next.empty()) return {};
    Join_on(word, next);
    word += next;
    i += c.length;
  }
  return word;
}

bool Starts_with_hiragana(std::string_view s) {
  if (s.empty()) return false;
  const utf8::Char c = utf8::Decode(s, 0);
  return c.code != utf8::kInvalid && IsHiragana(c.code);
}

// Whether what follows a lone kanji leaves no room for its okurigana.
bool No_okurigana(const Token* next) {
  if (next == nullptr || !Starts_with_hiragana(next->surface)) return true;
  if (Token_field(*next, 0) != "助詞") return false;
  return next->surface == "を" || next->surface == "の" || next->surface == "へ";
}

}  // namespace

void Read_unknown(Analyser& t, std::vector<Token>& tokens) {
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    Token& token = tokens[i];
    if (!Unknown_noun(token) || Name(token)) continue;
    const Token* next = i + 1 < tokens.size() ? &tokens[i + 1] : nullptr;
    if (next != nullptr && (Name_suffix(*next) || Name(*next))) continue;
    if (i > 0 && Person(tokens[i - 1])) continue;
    // Kana after the word that the analyser does not know either are
    // likely its okurigana (燥ぐ, 煌びやか).
    if (next != nullptr && Starts_with_hiragana(next->surface) && next->reading.empty()) continue;
    const bool lone = utf8::Decode(token.surface, 0).length == token.surface.size();
    if (lone && !No_okurigana(next)) continue;
    std::string reading = On_reading(token.surface, !lone);
    if (!reading.empty()) token.reading = t.unquoted.emplace_back(std::move(reading));
  }
}
