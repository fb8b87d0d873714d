// Choosing between IPADIC's and UniDic's readings, stretch by stretch.

#include "sub/readings/both.h"

#include <cstddef>
#include <string>

#include "sub/readings/script.h"
#include "sub/readings/suffixes.h"
#include "text/utf8.h"

namespace {

// The tokens [from, to) of one list, that make one stretch.
struct Stretch {
  std::size_t from = 0;
  std::size_t to = 0;
};

bool Same_readings(const std::vector<Token>& a, Stretch sa, const std::vector<Token>& b, Stretch sb) {
  std::string ra, rb;
  for (std::size_t i = sa.from; i < sa.to; ++i) ra.append(a[i].reading);
  for (std::size_t i = sb.from; i < sb.to; ++i) rb.append(b[i].reading);
  return ra == rb;
}

// Whether the improved rules made or read the stretch as a whole: numbers
// and counters, the user's words, tokens joined by the rules.
bool Rules_decided(const std::vector<Token>& tokens, Stretch s) {
  for (std::size_t i = s.from; i < s.to; ++i) {
    if (tokens[i].kind != Token_kind::other || tokens[i].feature.empty()) return true;
  }
  return false;
}

// Whether the tokens the rules made in the stretch are all a kanji and
// the 々 after it, read as the kanji's reading twice: a guess where the
// analyser did not know the word (態々 たいたい).
bool Repeat_guessed(const std::vector<Token>& tokens, Stretch s) {
  bool any = false;
  for (std::size_t i = s.from; i < s.to; ++i) {
    const Token& token = tokens[i];
    if (token.kind != Token_kind::other) return false;
    if (!token.feature.empty()) continue;
    if (!token.surface.ends_with("々")) return false;
    any = true;
  }
  return any;
}

// Whether the stretch is one word of the dictionary, with its reading.
bool One_word(const std::vector<Token>& tokens, Stretch s) {
  if (s.to - s.from != 1) return false;
  const Token& token = tokens[s.from];
  return token.kind == Token_kind::other && !token.reading.empty() && !Token_field(token, 7).empty();
}

// Whether an improved rule changed the analyser's reading of a token of
// the stretch (a preferred reading, a reading by context, a compound's
// join); with `neighbours_only`, of a word the rules read by its
// neighbours (庭中 にわじゅう).
bool Rules_changed(const std::vector<Token>& tokens, Stretch s, bool neighbours_only = false) {
  for (std::size_t i = s.from; i < s.to; ++i) {
    const std::string_view own = Token_field(tokens[i], 7);
    if (KatakanaToHiragana(own) == KatakanaToHiragana(tokens[i].reading)) continue;
    if (!neighbours_only || Read_by_neighbours(tokens[i].surface)) return true;
  }
  return false;
}

bool Has_kanji(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const utf8::Char c = utf8::Decode(s, i);
    if (IsKanji(c.code)) return true;
    i += c.length;
  }
  return false;
}

// A word of kanji the dictionary gave no reading (one the improved rules
// may have guessed since, from its kanji: the other dictionary knows it).
bool Unread(const std::vector<Token>& tokens, Stretch s) {
  for (std::size_t i = s.from; i < s.to; ++i) {
    const Token& token = tokens[i];
    const bool unknown = token.reading.empty() || (!token.feature.empty() && Token_field(token, 7).empty());
    if (unknown && Has_kanji(token.surface)) return true;
  }
  return false;
}

// Whether every token of the stretch has a reading (the improved rules
// read a word the dictionary did not know from its kanji: 拭払 しょくふつ).
bool All_read(const std::vector<Token>& tokens, Stretch s) {
  for (std::size_t i = s.from; i < s.to; ++i) {
    if (tokens[i].reading.empty()) return false;
  }
  return true;
}

// Whether the two lists cut the stretch into different words, UniDic into
// no more of them than IPADIC.
bool Unidic_cuts_otherwise(Stretch si, const std::vector<Token>& ipadic, Stretch su, const std::vector<Token>& unidic) {
  if (su.to - su.from > si.to - si.from) return false;
  if (su.to - su.from < si.to - si.from) return true;
  for (std::size_t k = 0; k < si.to - si.from; ++k) {
    if (ipadic[si.from + k].surface.size() != unidic[su.from + k].surface.size()) return true;
  }
  return false;
}

// An adjective's stem and the そう of how a thing looks (重そう, 高そう) in
// IPADIC's cut: grammar, not a word of UniDic's that is spelt so (重そう
// for 重曹 じゅうそう).
bool Looks_so(const std::vector<Token>& ipadic, Stretch si) {
  if (si.to - si.from != 2) return false;
  const Token& stem = ipadic[si.from];
  return Token_field(stem, 0) == "形容詞" && Token_field(stem, 5) == "ガル接続" &&
         ipadic[si.from + 1].surface == "そう";
}

// A word IPADIC reads as a suffix (音 おん, 家 か) that UniDic reads as a
// noun of its own after a particle, an auxiliary, an adverb or an
// adnominal (艶やかな音, 煌びやかな家, キュルキュル音): nothing before it that
// a suffix joins. After a noun or a verb's stem (買い上げ日 び) the suffix
// stands.
bool Suffix_after_no_noun(const std::vector<Token>& ipadic, Stretch si, const std::vector<Token>& unidic, Stretch su) {
  if (si.to - si.from != 1 || su.to - su.from != 1 || su.from == 0) return false;
  const Token& mine = ipadic[si.from];
  const Token& theirs = unidic[su.from];
  if (Token_field(mine, 0) != "名詞" || Token_field(mine, 1) != "接尾") return false;
  if (Token_field(theirs, 0) != "名詞" || Token_field(theirs, 1) == "接尾") return false;
  const Token& before = unidic[su.from - 1];
  if (!Adjacent(before, theirs) || before.feature.empty()) return false;
  const std::string_view pos = Token_field(before, 0);
  return pos == "助詞" || pos == "助動詞" || pos == "副詞" || pos == "連体詞";
}

// A name both read as one word of the same kind (a place, a person's
// name), each its own way: UniDic's far larger list of names has its
// reading (名寄 なよろ, 茗荷谷 みょうがだに, 夏帆 かほ).
bool Same_kind_of_name(const std::vector<Token>& ipadic, Stretch si, const std::vector<Token>& unidic, Stretch su) {
  if (si.to - si.from != 1 || su.to - su.from != 1) return false;
  const std::string_view mine = ipadic[si.from].feature, theirs = unidic[su.from].feature;
  return Feature_field(mine, 1) == "固有名詞" && Feature_field(theirs, 1) == "固有名詞" &&
         Feature_field(mine, 0) == "名詞" && Feature_field(theirs, 0) == "名詞" &&
         Feature_field(mine, 2) == Feature_field(theirs, 2);
}

// UniDic's tokens where the evidence is for them. The two agree on most
// words; where they do not, IPADIC's readings stand when the improved
// rules made them (numbers and counters, the user's words, the joins of
// compounds; not a kanji and 々 read as the kanji twice, a guess where
// UniDic knows the word: 態々 わざわざ) or read a word by its neighbours
// (中, 何, 方: 庭中 にわじゅう).
// UniDic's are taken where IPADIC has no reading for a word of kanji
// (unless UniDic cuts it into more pieces and the rules guessed IPADIC's
// from its kanji), and where UniDic cuts the stretch otherwise into no
// more words than IPADIC: its far larger lexicon knows the word (縦縞+柄
// for 縦+縞柄, 許与+し for 許+与し, 夜風 for 夜+風), whatever readings other
// rules gave IPADIC's pieces (not an adjective's stem before the そう of
// how a thing looks). Where both cut alike, IPADIC's readings
// stand, unless IPADIC reads a suffix where UniDic sees nothing for it to
// join, or both read one name of the same kind.
// On the ROHAN sentences 1-2400, of the stretches the two read otherwise
// (neither by numbers, counters or joins): where IPADIC has no reading,
// UniDic's is right 12 times, but where UniDic cuts finer IPADIC's guess
// is, 3 times to none (拭払, 羞花 and 閉月 of 羞花閉月); where UniDic cuts
// otherwise into fewer or as many words, its readings are right 46 times,
// IPADIC's once (3 to 0 where rules had changed IPADIC's pieces, 5 to 0 on
// as many words); the suffix after no word 3 to 0; one name of the same
// kind 3 to 0, and UniDic's gives two more longer words (名寄市, 伯仲淑季);
// where UniDic cuts finer IPADIC's are right 25 times to none; where both
// cut alike otherwise IPADIC's are right 38 times, UniDic's 19, on no kind
// of word that tells them apart. (The sentences have no 々 that the rules
// guessed; UniDic's word is the gold corpus's 態々.)
bool Take_unidic(const std::vector<Token>& ipadic, Stretch si, const std::vector<Token>& unidic, Stretch su) {
  if (Same_readings(ipadic, si, unidic, su)) return false;
  if (Rules_decided(unidic, su)) return false;
  // UniDic's word where the rules only guessed IPADIC's pieces of it with
  // 々 (態々 わざわざ).
  if (Rules_decided(ipadic, si)) return Repeat_guessed(ipadic, si) && One_word(unidic, su);
  if (Unread(unidic, su)) return false;
  // UniDic's pieces of a word neither knows (拭+払 ぬぐえ+ばらい) read it
  // worse than IPADIC's reading guessed from its kanji.
  if (Unread(ipadic, si)) return su.to - su.from <= si.to - si.from || !All_read(ipadic, si);
  if (Rules_changed(ipadic, si, true)) return false;
  if (Unidic_cuts_otherwise(si, ipadic, su, unidic)) return !Looks_so(ipadic, si);
  if (Rules_changed(ipadic, si)) return false;
  return Suffix_after_no_noun(ipadic, si, unidic, su) || Same_kind_of_name(ipadic, si, unidic, su);
}

}  // namespace

void Choose_tokens(const std::vector<Token>& ipadic, const std::vector<Token>& unidic, std::vector<Token>& chosen) {
  chosen.clear();
  if (ipadic.empty() || unidic.empty()) {
    chosen = ipadic.empty() ? unidic : ipadic;
    return;
  }
  const char* const base = ipadic.front().surface.data();
  auto end_of = [&](const Token& t) { return static_cast<std::size_t>(t.surface.data() + t.surface.size() - base); };
  std::size_t i = 0, u = 0;
  while (i < ipadic.size() && u < unidic.size()) {
    Stretch si{i, i + 1}, su{u, u + 1};
    std::size_t ei = end_of(ipadic[i]), eu = end_of(unidic[u]);
    while (ei != eu) {
      if (ei < eu) {
        if (si.to == ipadic.size()) break;
        ei = end_of(ipadic[si.to++]);
      } else {
        if (su.to == unidic.size()) break;
        eu = end_of(unidic[su.to++]);
      }
    }
    const bool unidic_side = ei == eu && Take_unidic(ipadic, si, unidic, su);
    const std::vector<Token>& from = unidic_side ? unidic : ipadic;
    const Stretch s = unidic_side ? su : si;
    for (std::size_t k = s.from; k < s.to; ++k) chosen.push_back(from[k]);
    i = si.to;
    u = su.to;
  }
}
