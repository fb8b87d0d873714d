// The improved mode's readings of 中, 何, 方 and 色 decided by their
// neighbours, and the preferred readings of tools/data/preferred.tsv,
// through the real analyser and the built-in table as the command runs
// them; the cases that must keep the analyser's reading beside them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture_table.h"
#include "improved_cases.h"
#include "sub/output/gokana.h"
#include "sub/readings/improved.h"
#include "sub/readings/preferred.h"

namespace {

// Aozora markup, as `furigana --format aozora` writes it.
const Config kAozora = Aozora_config();

void Expect(const std::vector<Improved_case>& cases) { Expect_improved(Aozora_config(), cases); }

TEST(Suffixes, ChuIsJuuAllOverAPlaceOrAllThroughATime) {
  Expect({
      {"日本中の人", "｜日本《にほん》｜中《じゅう》の｜人《ひと》"},
      {"部屋中に響く", "｜部屋《へや》｜中《じゅう》に｜響《ひび》く"},
      {"庭中に響いていた", "｜庭《にわ》｜中《じゅう》に｜響《ひび》いていた"},
      {"体中が痛い", "｜体《からだ》｜中《じゅう》が｜痛《いた》い"},
      {"東京中を探した", "｜東京《とうきょう》｜中《じゅう》を｜探《さが》した"},
      // 一 and 日 are two tokens; the stretch is both.
      {"一日中寝ていた", "｜一日《いちにち》｜中《じゅう》｜寝《ね》ていた"},
      // IPADIC reads 中 なか after these.
      {"今日中に", "｜今日《きょう》｜中《じゅう》に"},
      {"夏中", "｜夏《なつ》｜中《じゅう》"},
  });
}

TEST(Suffixes, ChuIsChuDuringAnActionWithinAPeriodOrAmongACount) {
  Expect({
      {"会議中です", "｜会議《かいぎ》｜中《ちゅう》です"},
      {"営業中", "｜営業《えいぎょう》｜中《ちゅう》"},
      {"午前中に", "｜午前《ごぜん》｜中《ちゅう》に"},
      // IPADIC reads 中 なか after these periods at the end of a text.
      {"午前中", "｜午前《ごぜん》｜中《ちゅう》"},
      {"今月中。", "｜今月《こんげつ》｜中《ちゅう》。"},
      // Among: a count of people, not a stretch of time.
      {"五人中三人", "｜五人《ごにん》｜中《ちゅう》｜三人《さんにん》"},
      {"空気中", "｜空気《くうき》｜中《ちゅう》"},
  });
}

TEST(Suffixes, NichiAndChuTheCountriesAreOneWord) {
  Expect({
      {"日中関係", "｜日中《にっちゅう》｜関係《かんけい》"},
      // 米中 keeps its parts; 中 after a word of one kanji is China.
      {"米中関係", "｜米《べい》｜中《ちゅう》｜関係《かんけい》"},
  });
}

TEST(Suffixes, NanBeforeDaTeToNo) {
  Expect({
      {"何の話", "｜何《なん》の｜話《はなし》"},
      {"何だろう", "｜何《なん》だろう"},
      {"何ですか", "｜何《なん》ですか"},
      {"何なの", "｜何《なん》なの"},
      {"何て言った", "｜何《なん》て｜言《い》った"},
      {"名は何という", "｜名《な》は｜何《なん》という"},
      {"何でもない", "｜何《なん》でもない"},
  });
}

TEST(Suffixes, NaniElsewhere) {
  Expect({
      {"何が起きた", "｜何《なに》が｜起《お》きた"},
      {"何を食べる", "｜何《なに》を｜食《た》べる"},
      {"何か", "｜何《なに》か"},
      {"何も言わず", "｜何《なに》も｜言《い》わず"},
      {"何に使う", "｜何《なに》に｜使《つか》う"},
      // A count keeps the counter's reading.
      {"何人", "｜何人《なんにん》"},
  });
}

TEST(Suffixes, KataWhereHonourMarksAPerson) {
  Expect({
      {"ご希望の方は", "ご｜希望《きぼう》の｜方《かた》は"},
      {"お持ちの方", "お｜持《も》ちの｜方《かた》"},
      {"お越しになった方は", "お｜越《こ》しになった｜方《かた》は"},
      {"参加される方は", "｜参加《さんか》される｜方《かた》は"},
      {"あの方がいらっしゃる", "あの｜方《かた》がいらっしゃる"},
      {"その方がおっしゃった", "その｜方《かた》がおっしゃった"},
      {"艶美な方がお見えになる", "｜艶《えん》｜美《び》な｜方《かた》がお｜見《み》えになる"},
  });
}

TEST(Suffixes, HouForASideOrAComparison) {
  Expect({
      {"この方が安い", "この｜方《ほう》が｜安《やす》い"},
      {"その方がいい", "その｜方《ほう》がいい"},
      {"北の方へ行く", "｜北《きた》の｜方《ほう》へ｜行《い》く"},
      {"こちらの方に来てください", "こちらの｜方《ほう》に｜来《き》てください"},
      {"ご自宅の方へ送ります", "ご｜自宅《じたく》の｜方《ほう》へ｜送《おく》ります"},
      {"殴られる方が辛い", "｜殴《なぐ》られる｜方《ほう》が｜辛《つら》い"},
      // お金 is a thing, not an action done to honour someone.
      {"こっちの方がお金になる", "こっちの｜方《ほう》がお｜金《かね》になる"},
      // Verb stems with 方 are whole words already.
      {"読み方", "｜読《よ》み｜方《かた》"},
  });
}

TEST(Suffixes, KataWhereTheRestOfTheClauseMakesAPerson) {
  Expect({
      // A person as the predicate, or a question who.
      {"この方は先生です", "この｜方《かた》は｜先生《せんせい》です"},
      {"あちらの方はどなたですか", "あちらの｜方《かた》はどなたですか"},
      {"どの方が担当者でしょうか", "どの｜方《かた》が｜担当《たんとう》｜者《しゃ》でしょうか"},
      // Honour to what the one does, past a comma.
      {"あの方が、いつも教えてくださる講師です",
       "あの｜方《かた》が、いつも｜教《おし》えてくださる｜講師《こうし》です"},
      // The person's own things and a humble verb for them.
      {"その方のお名前を伺ってもよろしいですか",
       "その｜方《かた》のお｜名前《なまえ》を｜伺《うかが》ってもよろしいですか"},
  });
}

TEST(Suffixes, HouWhereTheRestOfTheClauseNamesNoPerson) {
  Expect({
      {"この方が正解です", "この｜方《ほう》が｜正解《せいかい》です"},
      // The former and the latter are no people.
      {"こちらの方が後者です", "こちらの｜方《ほう》が｜後者《こうしゃ》です"},
      {"その方が先生に近い", "その｜方《ほう》が｜先生《せんせい》に｜近《ちか》い"},
      // A comparison past お; ください asks the reader, no honour to 方.
      {"その方がお得ですので、ご利用ください", "その｜方《ほう》がお｜得《とく》ですので、ご｜利用《りよう》ください"},
      {"こちらの方のお店", "こちらの｜方《ほう》のお｜店《みせ》"},
  });
}

TEST(Suffixes, NanjiUntilAnHourOfTheDay) {
  Expect({
      {"夜は何時までですか", "｜夜《よる》は｜何時《なんじ》までですか"},
      {"何時まで起きてたの", "｜何時《なんじ》まで｜起《お》きてたの"},
      {"店は何時まで？", "｜店《みせ》は｜何時《なんじ》まで？"},
      // Until when.
      {"何時までも待つ", "｜何時《いつ》までも｜待《ま》つ"},
      {"何時まで待たせるの", "｜何時《いつ》まで｜待《ま》たせるの"},
      // A word of the hours in another sentence decides nothing.
      {"朝だ。何時まで待つの", "｜朝《あさ》だ。｜何時《いつ》まで｜待《ま》つの"},
  });
}

TEST(Suffixes, JuuAllOverATownThatTheAnalyserReadsWhole) {
  Expect({
      {"町中の人が知っている", "｜町中《まちじゅう》の｜人《ひと》が｜知《し》っている"},
      {"噂が町中に広まった", "｜噂《うわさ》が｜町中《まちじゅう》に｜広《ひろ》まった"},
      {"町中が大騒ぎだ", "｜町中《まちじゅう》が｜大《おお》｜騒《さわ》ぎだ"},
      {"村中を探し回った", "｜村中《むらじゅう》を｜探《さが》し｜回《まわ》った"},
      // In the middle of town, and a family name.
      {"町中を歩く", "｜町中《まちなか》を｜歩《ある》く"},
      {"町中の喫茶店", "｜町中《まちなか》の｜喫茶店《きっさてん》"},
      {"村中さんが来た", "｜村中《むらなか》さんが｜来《き》た"},
  });
}

TEST(Suffixes, IroAfterANativeWordOrALoanword) {
  Expect({
      {"焼き色がつく", "｜焼《や》き｜色《いろ》がつく"},
      {"オレンジ色の服", "オレンジ｜色《いろ》の｜服《ふく》"},
      {"何色が好き", "｜何《なに》｜色《いろ》が｜好《す》き"},
      {"保護色", "｜保護《ほご》｜色《しょく》"},
      // A native word of kanji alone.
      {"山吹色の花", "｜山吹《やまぶき》｜色《いろ》の｜花《はな》"},
      {"桜色の頬", "｜桜《さくら》｜色《いろ》の｜頬《ほお》"},
      {"政治色が強い", "｜政治《せいじ》｜色《しょく》が｜強《つよ》い"},
      // How many colours: the counter.
      {"この方法が何色か", "この｜方法《ほうほう》が｜何《なん》｜色《しょく》か"},
  });
}

TEST(Suffixes, OBeforeANativeWordGoBeforeASinoJapaneseOne) {
  Expect({
      {"御言葉を賜る", "｜御《お》｜言葉《ことば》を｜賜《たまわ》る"},
      {"御手紙を拝見", "｜御《お》｜手紙《てがみ》を｜拝見《はいけん》"},
      // Sino-Japanese words of everyday life take お as well.
      {"御中元を贈る", "｜御《お》｜中元《ちゅうげん》を｜贈《おく》る"},
      {"御茶を", "｜御《お》｜茶《ちゃ》を"},
      // The others ご.
      {"御両親によろしく", "｜御《ご》｜両親《りょうしん》によろしく"},
      {"御心配をおかけ", "｜御《ご》｜心配《しんぱい》をおかけ"},
      {"御学友", "｜御《ご》｜学友《がくゆう》"},
  });
}

TEST(Preferred, OrdinaryReadingsOfWordsTheAnalyserReadsOtherwise) {
  Expect({
      {"鶏肉を焼く", "｜鶏肉《とりにく》を｜焼《や》く"},
      {"一昨年の夏", "｜一昨年《おととし》の｜夏《なつ》"},
      {"明後日", "｜明後日《あさって》"},
      {"日本の首都", "｜日本《にほん》の｜首都《しゅと》"},
      {"日本人", "｜日本人《にほんじん》"},
      {"夜中に起きた", "｜夜中《よなか》に｜起《お》きた"},
      {"港町の床板", "｜港町《みなとまち》の｜床板《ゆかいた》"},
      {"母屋の乳母", "｜母屋《おもや》の｜乳母《うば》"},
      {"凸凹", "｜凸凹《でこぼこ》"},
      {"蓮の花", "｜蓮《はす》の｜花《はな》"},
      {"琴を弾く", "｜琴《こと》を｜弾《ひ》く"},
      {"木の下で休む", "｜木《き》の｜下《した》で｜休《やす》む"},
      {"屋上の緑化", "｜屋上《おくじょう》の｜緑化《りょっか》"},
      {"国語の読本", "｜国語《こくご》の｜読本《とくほん》"},
      {"血脈を継ぐ", "｜血脈《けつみゃく》を｜継《つ》ぐ"},
      // No reading from the analyser at all.
      {"其処に", "｜其処《そこ》に"},
  });
}

TEST(Preferred, ConditionsOnTheNextWord) {
  Expect({
      {"大勢の人", "｜大勢《おおぜい》の｜人《ひと》"},
      {"大勢は決した", "｜大勢《たいせい》は｜決《けっ》した"},
      {"何時だ", "｜何時《なんじ》だ"},
      {"何時か行く", "｜何時《いつ》か｜行《い》く"},
      {"何時までも", "｜何時《いつ》までも"},
      {"一目で分かる", "｜一目《ひとめ》で｜分《わ》かる"},
      {"一目置く", "｜一目《いちもく》｜置《お》く"},
      {"土を耕す", "｜土《つち》を｜耕《たがや》す"},
      {"長押しして", "｜長押《ながお》しして"},
      {"大人気ない", "｜大人気《おとなげ》ない"},
  });
}

TEST(Preferred, AVerbListedByItsBaseFormInEveryForm) {
  Expect({
      {"床が歪む", "｜床《ゆか》が｜歪《ゆが》む"},
      {"歪まぬよう", "｜歪《ゆが》まぬよう"},
      {"歪んでいる", "｜歪《ゆが》んでいる"},
      {"猫を手懐けます", "｜猫《ねこ》を｜手懐《てなず》けます"},
      {"拘りがある", "｜拘《こだわ》りがある"},
      {"死を免れた", "｜死《し》を｜免《まぬが》れた"},
      // 獲 before れ or っ is とる; 獲た stays the written える.
      {"魚が獲れた", "｜魚《さかな》が｜獲《と》れた"},
      {"肉を獲た", "｜肉《にく》を｜獲《え》た"},
      // The condition holds for the inflected form too.
      {"弛まぬ努力", "｜弛《たゆ》まぬ｜努力《どりょく》"},
      {"綱が弛んで", "｜綱《つな》が｜弛《たる》んで"},
      // IPADIC's second entry of 云う, read ゆう in every form.
      {"彼はそう云った", "｜彼《かれ》はそう｜云《い》った"},
      {"戸を叩き始めた", "｜戸《と》を｜叩《たた》き｜始《はじ》めた"},
  });
}

TEST(Preferred, AWordTheAnalyserCutsIntoPiecesBecomesOne) {
  Expect({
      {"百均で買った", "｜百均《ひゃっきん》で｜買《か》った"},
      {"駅前の百均", "｜駅前《えきまえ》の｜百均《ひゃっきん》"},
      // The pieces elsewhere keep their readings.
      {"均さんが来た", "｜均《ひとし》さんが｜来《き》た"},
      {"百円", "｜百円《ひゃくえん》"},
  });
}

TEST(Preferred, NamesTheAnalyserReadsWholeKeepTheirReading) {
  Expect({
      {"日本銀行", "｜日本銀行《にっぽんぎんこう》"},
      {"日本語", "｜日本語《にほんご》"},
  });
}

TEST(Preferred, OnlyTheAnalysersOwnReadingIsReplaced) {
  EXPECT_EQ(Preferred_reading("鶏肉", "ケイニク", ""), "とりにく");
  // Another reading of the same word, a word not listed, a condition unmet.
  EXPECT_EQ(Preferred_reading("鶏肉", "トリニク", ""), "");
  EXPECT_EQ(Preferred_reading("牛肉", "ギュウニク", ""), "");
  EXPECT_EQ(Preferred_reading("大勢", "タイセイ", "は"), "");
  EXPECT_EQ(Preferred_reading("大勢", "タイセイ", ""), "");
  EXPECT_EQ(Preferred_reading("大勢", "タイセイ", "の"), "おおぜい");
  // A listed next word matches whole, not as a prefix.
  EXPECT_EQ(Preferred_reading("大勢", "タイセイ", "のう"), "");
  // The same reading in hiragana, as the step of the list's readings
  // leaves it, is the analyser's too; another reading still is not.
  EXPECT_EQ(Preferred_reading("鶏肉", "けいにく", ""), "とりにく");
  EXPECT_EQ(Preferred_reading("鶏肉", "とりにく", ""), "");
}

TEST(Suffixes, StandardModeKeepsTheAnalysersReadings) {
  EXPECT_EQ(Gokana(kAozora, "日本中の鶏肉", Builtin_table()), "｜日本《にっぽん》｜中《ちゅう》の｜鶏肉《けいにく》");
  EXPECT_EQ(Gokana(kAozora, "何の話", Builtin_table()), "｜何《なに》の｜話《はなし》");
}

}  // namespace
