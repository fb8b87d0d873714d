// Readings of 中, 何, 方 and the suffix 色 decided by their neighbours.
//
// 中 after a word: ちゅう where it means "in the middle of doing" or
// "within" (会議中, 午前中, 五人中), じゅう where it means "all through" a
// place or a stretch of time (世界中, 部屋中, 一日中, 今年中). IPADIC reads
// the suffix ちゅう after every noun, and なか after some time words.
// 何 is なん before the sounds of だ, で, て, と, の (何だろう, 何の, 何て,
// 何という, 何でも) and なに elsewhere (何が, 何を, 何か); IPADIC reads the
// word alone なに, UniDic なん.
// 日 after a day of the week is び (月曜日), where UniDic cuts it off.
// 何時 before まで is いつ unless a word of the hours makes it なんじ
// (何時まで開いてる).
// 方 is ほう (the side, the one of two) unless honour marks a person: ご希望の
// 方, お越しになった方, あの方がいらっしゃる read かた, as does 方 that the
// rest of its clause makes a person (この方は先生です, どなたですか); IPADIC
// reads ほう.
// 町中 and 村中, which IPADIC reads whole as まちなか and むらなか, are じゅう
// all over the place (町中の人, 町中に広まる).
// 色 after a native word or a loanword is いろ (焼き色, オレンジ色, 何色,
// 山吹色);
// IPADIC reads the suffix しょく, which stays after Sino-Japanese words
// (保護色, 政治色).
// The prefix 御 is お before a native word (御言葉, 御手紙) and before the
// Sino-Japanese words of everyday life that take お (御中元, 御客様, 御茶),
// ご before other Sino-Japanese words (御両親, 御心配); IPADIC reads it ご.

#include "sub/readings/suffixes.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <span>
#include <string_view>

#include "sub/readings/nearest.h"
#include "sub/readings/on_readings.h"
#include "sub/readings/script.h"
#include "text/utf8.h"
#include "text/word_list.h"

namespace {

using Words = std::span<const std::string_view>;

bool Is_one_of(std::string_view s, Words words) { return std::find(words.begin(), words.end(), s) != words.end(); }
bool Is_one_of(std::string_view s, std::initializer_list<std::string_view> words) {
  return Is_one_of(s, Words(words.begin(), words.size()));
}

std::string_view Part(const Token& token, int index) { return Token_field(token, index); }
std::string_view Base(const Token& token) { return Part(token, 6); }

bool Has_kana(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const utf8::Char c = utf8::Decode(s, i);
    if (IsHiragana(c.code) || IsKatakana(c.code)) return true;
    i += c.length;
  }
  return false;
}

bool Is_particle(const Token& token, std::initializer_list<std::string_view> surfaces) {
  return Part(token, 0) == "助詞" && Is_one_of(token.surface, surfaces);
}

// ---- 中 ----

// Places and groups that 中 covers all over (部屋中 へやじゅう, 親戚中
// しんせきじゅう).
constexpr std::string_view kAllOver[] = {"世界", "日本", "国",   "庭", "家",   "部屋", "学校", "会社", "教室", "体",
                            "身体", "顔",   "村",   "島", "屋敷", "城",   "近所", "親戚", "地球", "町内"};
// Stretches of time that 中 runs all through (一日中 いちにちじゅう, 今年中
// ことしじゅう, 夏中 なつじゅう).
constexpr std::string_view kAllThrough[] = {"一日", "一晩", "一年", "一夜", "今日", "今年", "明日",
                               "春",   "夏",   "秋",   "冬"};
// Periods that 中 falls within, read ちゅう (午前中, 今週中); IPADIC reads
// なか after some of them.
constexpr std::string_view kWithin[] = {"午前", "今週", "来週", "先週", "今月", "来月", "先月", "今年度", "来年度",
                           "年度", "今期", "学期", "期間", "会期", "任期"};

bool Is_chu(const Token& token) {
  if (token.surface != "中") return false;
  const std::string_view part = Part(token, 1);
  return Part(token, 0) == "名詞" && (part == "接尾" || part == "非自立" || part == "固有名詞");
}

// The words just before token i that 中 attaches to: the one token, and the
// two tokens together (一 and 日 of 一日中).
bool Before_is(const std::vector<Token>& tokens, std::size_t i, Words words) {
  if (Is_one_of(tokens[i - 1].surface, words)) return true;
  return i >= 2 && Adjacent(tokens[i - 2], tokens[i - 1]) && Is_one_of(Span(tokens[i - 2], tokens[i - 1]), words);
}

// The country abbreviations IPADIC pairs with 中 as China (日中, 米中).
bool Is_country_pair(const Token& before, const Token& chu) {
  return Part(chu, 1) == "固有名詞" && Part(before, 2) == "地域" && Part(before, 3) == "国" &&
         utf8::Decode(before.surface, 0).length == before.surface.size();
}

// Words of a place with 中 that the analyser reads whole as the middle of
// it or as a name (町中 まちなか, 村中 むらなか), and the place's own
// reading: all over it they are read じゅう (町中の人 まちじゅう).
struct Place_chu {
  std::string_view word;
  std::string_view all_over;
};
constexpr Place_chu kPlaceChu[] = {{"町中", "マチジュウ"}, {"村中", "ムラジュウ"}};

// The people and the talk of a whole place (町中の人, 町中の噂).
constexpr std::string_view kWholePlace[] = {"人", "人々", "人たち", "者", "みんな", "皆", "噂", "評判", "話題", "注目"};
// What spreads all over a place (町中に広まる) or goes all over it (町中を探す).
constexpr std::string_view kSpreads[] = {"広まる", "広がる", "知れ渡る", "響く", "響き渡る", "鳴り響く", "伝わる",
                                         "溢れる", "あふれる", "知られる"};
constexpr std::string_view kGoesAllOver[] = {"探す", "捜す", "探し回る", "捜し回る", "駆け回る", "走り回る",
                                             "駆け巡る", "歩き回る"};

// Whether the words after a place with 中 at tokens[i] take all of it: as
// the subject (町中が飾られる), its people or talk (町中の人), or where a
// thing spreads or someone searches (町中に広まる, 町中を探す).
bool All_over_follows(const std::vector<Token>& tokens, std::size_t i) {
  if (i + 1 >= tokens.size() || Part(tokens[i + 1], 0) != "助詞") return false;
  const std::string_view particle = tokens[i + 1].surface;
  if (particle == "が" || particle == "も") return true;
  if (i + 2 >= tokens.size()) return false;
  const Token& word = tokens[i + 2];
  if (particle == "の") return Is_one_of(word.surface, kWholePlace);
  if (particle == "に" || particle == "へ") return Part(word, 0) == "動詞" && Is_one_of(Base(word), kSpreads);
  if (particle == "を") return Part(word, 0) == "動詞" && Is_one_of(Base(word), kGoesAllOver);
  return false;
}

// ---- 何 ----

// 何 before these reads なん.
bool Nan_follows(const std::vector<Token>& tokens, std::size_t i) {
  if (i + 1 >= tokens.size()) return false;
  const Token& next = tokens[i + 1];
  // だ, です and their forms: 何だろう, 何です, 何なの, 何でしょう.
  if (Part(next, 0) == "助動詞" && Is_one_of(Base(next), {"だ", "です"})) return true;
  if (Is_particle(next, {"の", "て", "じゃ", "という"})) return true;
  // と quoting (何と言っても), not と joining two things (何と何).
  if (next.surface == "と" && Part(next, 0) == "助詞" && Part(next, 2) == "引用") return true;
  // 何でも; 何で alone may be なにで (by what means).
  return next.surface == "で" && i + 2 < tokens.size() && tokens[i + 2].surface == "も";
}

// 何 before these reads なに, where UniDic reads it なん: the particles
// of 何か, 何が, 何を, 何も, 何に, 何から, and 気 (何気なく).
bool Nani_follows(const std::vector<Token>& tokens, std::size_t i) {
  if (i + 1 >= tokens.size()) return false;
  const Token& next = tokens[i + 1];
  if (next.surface == "気" && Adjacent(tokens[i], next)) return true;
  return Is_particle(next, {"か", "が", "を", "も", "に", "へ", "から", "まで", "より", "や"});
}

// Words of a time of day that make 何時まで the hour (何時まで開いてる
// なんじ): a shop's or a day's hours, getting up and going to bed, a start
// and an end, an arrival.
constexpr std::string_view kClockWords[] = {
    "開く",   "開ける", "閉まる", "閉める", "営業", "開店", "閉店", "起きる", "寝る", "始まる", "終わる",
    "着く",   "出発",   "到着",   "集合",   "受付", "受け付け", "予約", "朝",   "夜",   "夕方",   "午前",
    "午後",   "今夜",   "今晩",   "今朝",   "店",   "電車",  "バス",   "授業", "会議", "営業時間"};

bool Ends_sentence_here(const Token& token) {
  return Is_one_of(token.surface, {"。", "！", "？", "!", "?"}) || Part(token, 1) == "句点";
}

bool Is_clock_word(const Token& token) {
  return Is_one_of(Base(token), kClockWords) || Is_one_of(token.surface, kClockWords);
}

// What the rules of 何時 and 方 ask of the rest of a sentence or clause,
// each answered for the whole chunk at the first question.
struct Clause_answers {
  Nearest clock;
  Nearest honour;
  Nearest humble;
};

// 何時 before まで is いつ (何時までも, 何時まで待つの) unless a word of the
// hours is in the same sentence: 何時まで開いてる, 夜は何時まで.
bool Hour_until(const std::vector<Token>& tokens, std::size_t i, Clause_answers& answers) {
  if (i + 1 >= tokens.size() || tokens[i + 1].surface != "まで") return false;
  if (i + 2 < tokens.size() && Is_one_of(tokens[i + 2].surface, {"も", "か"})) return false;
  const auto stop = [&](std::size_t k) { return Ends_sentence_here(tokens[k]); };
  const auto hit = [&](std::size_t k) { return Is_clock_word(tokens[k]); };
  return Hit_behind(answers.clock, tokens, i, stop, hit) || Hit_ahead(answers.clock, tokens, i + 2, stop, hit);
}

// ---- 方 ----

constexpr std::string_view kHonorificVerbs[] = {"いらっしゃる", "おっしゃる", "なさる", "召し上がる"};
// Honour to the one who does it, after a verb's て form (来てくださる).
constexpr std::string_view kGivingVerbs[] = {"くださる", "下さる"};
// Humble verbs towards a person: その方のお名前を伺う.
constexpr std::string_view kHumbleVerbs[] = {"伺う", "申し上げる", "存じ上げる", "存じる", "申す", "頂く", "いただく"};
// Asking who: あちらの方はどなたですか.
constexpr std::string_view kWho[] = {"どなた", "どちら様", "どちらさま", "誰", "だれ"};
// Words for a person that make 方 before them a person too (この方が先生です).
constexpr std::string_view kPeople[] = {"先生", "社長", "部長", "課長", "係長", "店長", "院長", "校長", "会長",
                                        "医者", "医師", "先輩", "教授", "博士", "主人", "奥様", "奥さん", "お客様",
                                        "お客さん", "友人", "友達", "上司", "担当", "本人", "恩人", "師匠", "方"};
// Suffixes that make a person of a word (担当者, 会員, 田中様).
constexpr std::string_view kPersonSuffixes[] = {"者", "様", "さま", "さん", "氏", "君", "くん", "ちゃん"};
// Words on the same suffixes that are no person: 前者 and 後者 are the
// former and the latter (この方が後者です).
constexpr std::string_view kNotPeople[] = {"前", "後", "両"};

bool Is_person(const std::vector<Token>& tokens, std::size_t k) {
  const Token& word = tokens[k];
  if (Part(word, 0) != "名詞") return false;
  if (Is_one_of(word.surface, kPeople)) return true;
  return k > 0 && Part(word, 1) == "接尾" && Is_one_of(word.surface, kPersonSuffixes) &&
         !Is_one_of(tokens[k - 1].surface, kNotPeople);
}

// Where a clause ends, as far as the words after 方 go: the end of a
// sentence, or a particle that joins another clause (ので, けど, が), but
// not て (来てくださる).
bool Ends_clause(const Token& token) {
  if (Is_one_of(token.surface, {"。", "！", "？", "!", "?"}) || Part(token, 1) == "句点") return true;
  return Part(token, 0) == "助詞" && Part(token, 1) == "接続助詞" && !Is_one_of(token.surface, {"て", "で"});
}

bool Is_honorific_prefix(const Token& token) {
  return Part(token, 0) == "接頭詞" && Is_one_of(token.surface, {"お", "ご", "御"});
}

// A verb's stem or an action after お or ご: お越し, お見え, ご出席; not a
// thing (お金, お得), which makes お金になる no honour.
bool Is_action(const Token& word, std::string_view after_prefix) {
  return Part(word, 1) == "サ変接続" || Has_kana(after_prefix) || after_prefix == "覧";
}

// お越しになる, お見えになった, ご覧になる: なる after に after an action
// with お or ご, the verb at index j.
bool Is_o_ni_naru(const std::vector<Token>& tokens, std::size_t j) {
  if (Base(tokens[j]) != "なる" || j < 2 || !Is_particle(tokens[j - 1], {"に"})) return false;
  const Token& word = tokens[j - 2];
  for (const std::string_view prefix : {"お", "ご"}) {
    if (word.surface.size() > prefix.size() && word.surface.starts_with(prefix)) {
      return Is_action(word, word.surface.substr(prefix.size()));
    }
  }
  return j >= 3 && Is_honorific_prefix(tokens[j - 3]) && Is_action(word, word.surface);
}

// 方 followed by が, は or も and a word that weighs one thing against
// another: この方がいい, 大きい方が安い.
bool Comparison_follows(const std::vector<Token>& tokens, std::size_t i) {
  if (i + 2 >= tokens.size() || !Is_particle(tokens[i + 1], {"が", "は", "も"})) return false;
  std::size_t k = i + 2;
  // お得, お安い: the word after the prefix.
  if (Is_honorific_prefix(tokens[k]) && k + 1 < tokens.size()) ++k;
  const Token& word = tokens[k];
  return Part(word, 0) == "形容詞" || Part(word, 1) == "形容動詞語幹" ||
         Is_one_of(Base(word), {"いい", "よい", "良い", "まし", "好き"});
}

// Honour after 方: あの方がいらっしゃる, その方がおっしゃった, 艶美な方がお見えになる.
bool Honour_follows(const std::vector<Token>& tokens, std::size_t i, Clause_answers& answers) {
  std::size_t j = i + 1;
  const bool subject = j < tokens.size() && Is_particle(tokens[j], {"は", "が", "も"});
  if (subject) ++j;
  if (j >= tokens.size()) return false;
  if (Part(tokens[j], 0) == "動詞" && Is_one_of(Base(tokens[j]), kHonorificVerbs)) return true;
  // お見えになる, お越しになる, ご出席になる.
  for (std::size_t k = j; k < tokens.size() && k < j + 4; ++k) {
    if (Part(tokens[k], 0) == "動詞") {
      if (Is_o_ni_naru(tokens, k)) return true;
      break;
    }
  }
  if (!subject) return false;
  // The rest of the clause, for the subject 方: honour to what it does (来て
  // くださる, 話していらっしゃる), a question who it is (どなたですか), or
  // a person it is (先生です, 担当者でしょうか).
  const auto stop = [&](std::size_t k) { return Ends_clause(tokens[k]); };
  const auto hit = [&](std::size_t k) {
    const Token& word = tokens[k];
    if (Part(word, 0) == "動詞" && (Is_one_of(Base(word), kHonorificVerbs) ||
                                   (Is_one_of(Base(word), kGivingVerbs) && !Part(word, 5).starts_with("命令")))) {
      return true;
    }
    if (Is_one_of(word.surface, kWho)) return true;
    return Is_person(tokens, k) && k + 1 < tokens.size() && Part(tokens[k + 1], 0) == "助動詞" &&
           Is_one_of(Base(tokens[k + 1]), {"だ", "です"});
  };
  return Hit_ahead(answers.honour, tokens, j, stop, hit);
}

// The person's own things after 方の, with humble words for them in the
// clause: その方のお名前を伺う, あの方のご意見を頂く.
bool Their_things_follow(const std::vector<Token>& tokens, std::size_t i, Clause_answers& answers) {
  if (i + 3 >= tokens.size() || !Is_particle(tokens[i + 1], {"の"}) || !Is_honorific_prefix(tokens[i + 2])) {
    return false;
  }
  const auto stop = [&](std::size_t k) { return Ends_clause(tokens[k]); };
  const auto hit = [&](std::size_t k) {
    return Part(tokens[k], 0) == "動詞" &&
           (Is_one_of(Base(tokens[k]), kHumbleVerbs) || Is_one_of(Base(tokens[k]), kHonorificVerbs));
  };
  return Hit_ahead(answers.humble, tokens, i + 3, stop, hit);
}

// Honour before 方: ご希望の方, お持ちの方, お越しになった方,
// いらっしゃる方, 参加される方は.
bool Honour_before(const std::vector<Token>& tokens, std::size_t i) {
  if (i == 0) return false;
  std::size_t j = i - 1;
  if (Is_particle(tokens[j], {"の"})) {
    // ご自宅の方へ: towards, ほう.
    if (i + 1 < tokens.size() && Is_particle(tokens[i + 1], {"へ"})) return false;
    // お or ご before the one or two words before の.
    for (std::size_t k = j; k > 0 && k + 3 > j;) {
      --k;
      if (Is_honorific_prefix(tokens[k])) return true;
      if (Part(tokens[k], 0) != "名詞" && Part(tokens[k], 0) != "動詞") return false;
    }
    return false;
  }
  // The verb before, past a た or ます.
  while (j > 0 && Part(tokens[j], 0) == "助動詞" && Is_one_of(Base(tokens[j]), {"た", "ます"})) --j;
  const Token& verb = tokens[j];
  if (Part(verb, 0) != "動詞") return false;
  if (Is_one_of(Base(verb), kHonorificVerbs)) return true;
  if (Is_o_ni_naru(tokens, j)) return true;
  // される, 行かれる: honour or the passive; before は, in a notice to
  // readers, honour.
  return Part(verb, 1) == "接尾" && Is_one_of(Base(verb), {"れる", "られる"}) && i + 1 < tokens.size() &&
         Is_particle(tokens[i + 1], {"は"});
}

// Sino-Japanese words that take the prefix お, not ご (お中元, お客様,
// お茶, お電話).
constexpr std::string_view kOKango[] = {
    "中元", "歳暮", "客", "客様", "客さん", "茶", "菓子", "電話", "時間", "食事", "料理", "弁当", "世話",
    "礼", "辞儀", "化粧", "洗濯", "掃除", "散歩", "年玉", "天気", "元気", "行儀", "勘定", "会計", "肉",
    "寺", "稽古", "風呂", "盆", "線香", "正月", "彼岸", "葬式", "地蔵", "経", "釈迦", "団子", "豆腐",
    "砂糖", "醤油", "味噌", "蕎麦", "膳", "銚子", "煎餅", "饅頭", "番茶", "茶碗", "財布", "座敷"};

// Whether the analyser read a word natively: its first kanji is one of the
// Joyo list's, and the word's reading does not start with one of that
// kanji's on readings (言葉 ことば, 手紙 てがみ; not 両親 りょうしん).
bool Native_word(const Token& word) {
  if (word.surface.empty() || word.reading.empty()) return false;
  const utf8::Char first = utf8::Decode(word.surface, 0);
  if (first.code == utf8::kInvalid || !IsKanji(first.code)) return false;
  const On_entry* on = On_of(word.surface.substr(0, first.length));
  if (on == nullptr) return false;
  const std::string reading = KatakanaToHiragana(word.reading);
  // An on reading as it starts a word, its last kana perhaps a small tsu
  // (学 がく, がっ).
  return !Any_word(on->readings, [&](std::string_view one) {
    return reading.starts_with(one) || (one.size() > 3 && reading.starts_with(one.substr(0, one.size() - 3)) &&
                                        reading.substr(one.size() - 3).starts_with("っ"));
  });
}

// The prefix 御 before `word`: お before a native word or a Sino-Japanese
// word of everyday life that takes お.
bool O_prefix(const Token& word) {
  if (Part(word, 0) != "名詞") return false;
  for (const std::string_view kango : kOKango) {
    if (word.surface == kango) return true;
  }
  return Native_word(word);
}

}  // namespace

void Read_suffixes(Analyser& t, std::vector<Token>& tokens) {
  std::vector<Token> out;
  out.reserve(tokens.size());
  Clause_answers answers;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    Token token = tokens[i];
    const bool joined = i > 0 && Adjacent(tokens[i - 1], token);
    const auto place = std::find_if(std::begin(kPlaceChu), std::end(kPlaceChu),
                                    [&](const Place_chu& p) { return p.word == token.surface; });
    if (place != std::end(kPlaceChu) && token.reading != place->all_over && All_over_follows(tokens, i)) {
      token.reading = place->all_over;
    } else if (joined && Is_chu(token)) {
      const Token& before = tokens[i - 1];
      if (Is_country_pair(before, token)) {
        // 日中 is Japan and China: にっちゅう; 米中 keeps ちゅう.
        if (before.surface == "日" && !out.empty()) {
          out.back() = {Span(before, token), t.unquoted.emplace_back("ニッチュウ"), Token_kind::other, {}};
          continue;
        }
      } else if (Before_is(tokens, i, kAllOver) || Before_is(tokens, i, kAllThrough) ||
                 (Part(before, 1) == "固有名詞" && Part(before, 2) == "地域")) {
        token.reading = "ジュウ";
      } else if (token.reading == "ナカ" && (Before_is(tokens, i, kWithin) || Part(before, 1) == "サ変接続")) {
        token.reading = "チュウ";
      }
    } else if (token.surface == "何" && token.reading == "ナニ" && Nan_follows(tokens, i)) {
      token.reading = "ナン";
    } else if (token.surface == "何" && token.reading == "ナン" && Nani_follows(tokens, i)) {
      token.reading = "ナニ";
    } else if (joined && token.surface == "日" && token.reading == "ヒ" && tokens[i - 1].surface.ends_with("曜")) {
      token.reading = "ビ";
    } else if (token.surface == "何時" && token.reading == "イツ" && Hour_until(tokens, i, answers)) {
      token.reading = "ナンジ";
    } else if (token.surface == "方" && token.reading == "ホウ" && Part(token, 1) == "非自立") {
      if (!Comparison_follows(tokens, i) &&
          (Honour_before(tokens, i) || Honour_follows(tokens, i, answers) ||
           Their_things_follow(tokens, i, answers))) {
        token.reading = "カタ";
      }
    } else if (token.surface == "御" && token.reading == "ゴ" && Part(token, 0) == "接頭詞" && i + 1 < tokens.size() &&
               Adjacent(token, tokens[i + 1]) && O_prefix(tokens[i + 1])) {
      token.reading = "オ";
    } else if (joined && token.surface == "色" && token.reading == "ショク" && Part(token, 2) == "一般" &&
               (Has_kana(tokens[i - 1].surface) || tokens[i - 1].surface == "何" ||
                (Part(tokens[i - 1], 0) == "名詞" && Native_word(tokens[i - 1])))) {
      token.reading = "イロ";
    }
    out.push_back(token);
  }
  tokens.swap(out);
}

bool Read_by_neighbours(std::string_view surface) {
  static constexpr std::string_view kWords[] = {"中", "何", "何時", "方", "御", "日", "色"};
  return std::find(std::begin(kWords), std::end(kWords), surface) != std::end(kWords) ||
         std::any_of(std::begin(kPlaceChu), std::end(kPlaceChu), [&](const Place_chu& p) { return p.word == surface; });
}
