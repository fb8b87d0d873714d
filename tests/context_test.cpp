// Words read differently next to different words, in the improved mode,
// through the real analyser and the built-in table; and the generated
// table of rules they come from.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

#include "fixture_table.h"
#include "improved_cases.h"
#include "sub/output/gokana.h"
#include "sub/readings/improved.h"

namespace {

void Expect(const std::vector<Improved_case>& cases) { Expect_improved(Aozora_config(), cases); }

TEST(Context, AtoGoNochi) {
  Expect({
      {"食事の後は散歩に行く。", "｜食事《しょくじ》の｜後《あと》は｜散歩《さんぽ》に｜行《い》く。"},
      {"帰った後に電話する。", "｜帰《かえ》った｜後《あと》に｜電話《でんわ》する。"},
      {"手術後に熱が出た。", "｜手術《しゅじゅつ》｜後《ご》に｜熱《ねつ》が｜出《で》た。"},
      {"後に分かったことだ。", "｜後《のち》に｜分《わ》かったことだ。"},
      {"後が怖いぞ。", "｜後《あと》が｜怖《こわ》いぞ。"},
      // Before an amount, what is left; between two weathers, のち.
      {"後三日で夏休みだ。", "｜後《あと》｜三日《みっか》で｜夏《なつ》｜休《やす》みだ。"},
      {"後少しで終わるよ。", "｜後《あと》｜少《すこ》しで｜終《お》わるよ。"},
      {"曇り後晴れの予報だ。", "｜曇《くも》り｜後《のち》｜晴《は》れの｜予報《よほう》だ。"},
  });
}

TEST(Context, HokaTa) {
  Expect({
      {"他の店も見てみよう。", "｜他《ほか》の｜店《みせ》も｜見《み》てみよう。"},
      {"他に質問はありますか。", "｜他《ほか》に｜質問《しつもん》はありますか。"},
      // In a compound the analyser keeps whole, た.
      {"他人の空似だ。", "｜他人《たにん》の｜空似《そらに》だ。"},
  });
}

TEST(Context, AsuAshita) {
  // あした in ordinary text, a polite ending included; あす where the
  // words around mark formal, written or broadcast style.
  Expect({
      {"明日は雨だろう。", "｜明日《あした》は｜雨《あめ》だろう。"},
      {"明日の朝に出かける。", "｜明日《あした》の｜朝《あさ》に｜出《で》かける。"},
      {"明日は部活があるんだ。", "｜明日《あした》は｜部活《ぶかつ》があるんだ。"},
      {"明日の夕方、駅で会おう。", "｜明日《あした》の｜夕方《ゆうがた》、｜駅《えき》で｜会《あ》おう。"},
      {"明日は会社を休みます。", "｜明日《あした》は｜会社《かいしゃ》を｜休《やす》みます。"},
      {"明日未明にかけて雪が降る見込みです。",
       "｜明日《あす》｜未明《みめい》にかけて｜雪《ゆき》が｜降《ふ》る｜見《み》｜込《こ》みです。"},
      {"明日以降の予定は未定です。", "｜明日《あす》｜以降《いこう》の｜予定《よてい》は｜未定《みてい》です。"},
      {"明日の天気をお伝えします。", "｜明日《あす》の｜天気《てんき》をお｜伝《つた》えします。"},
      {"明日の東北地方は晴れるでしょう。",
       "｜明日《あす》の｜東北《とうほく》｜地方《ちほう》は｜晴《は》れるでしょう。"},
      {"早ければ明日にも結論が出る。", "｜早《はや》ければ｜明日《あす》にも｜結論《けつろん》が｜出《で》る。"},
      {"明日より営業を再開いたします。", "｜明日《あす》より｜営業《えいぎょう》を｜再開《さいかい》いたします。"},
      {"明日への希望を胸に歩き出す。", "｜明日《あす》への｜希望《きぼう》を｜胸《むね》に｜歩《ある》き｜出《だ》す。"},
  });
}

TEST(Context, YameruTomeru) {
  Expect({
      {"雨が止んだ。", "｜雨《あめ》が｜止《や》んだ。"},
      {"車を止めてください。", "｜車《くるま》を｜止《と》めてください。"},
      {"その話は止めておこう。", "その｜話《はなし》は｜止《や》めておこう。"},
      {"お止めなさい。", "お｜止《や》めなさい。"},
      {"言うのを止めた。", "｜言《い》うのを｜止《や》めた。"},
      {"水道が止まった。", "｜水道《すいどう》が｜止《と》まった。"},
  });
}

TEST(Context, AidaMaKan) {
  Expect({
      {"二人の間に座る。", "｜二人《ふたり》の｜間《あいだ》に｜座《すわ》る。"},
      {"あっという間に終わった。", "あっという｜間《ま》に｜終《お》わった。"},
      {"この間の話を覚えている？", "この｜間《あいだ》の｜話《はなし》を｜覚《おぼ》えている？"},
      {"三日間の旅だ。", "｜三日間《みっかかん》の｜旅《たび》だ。"},
  });
}

TEST(Context, FuruOriru) {
  Expect({
      {"雨が降りそうだ。", "｜雨《あめ》が｜降《ふ》りそうだ。"},
      {"雪も降りそうな空だ。", "｜雪《ゆき》も｜降《ふ》りそうな｜空《そら》だ。"},
      {"バスを降りる。", "バスを｜降《お》りる。"},
      {"電車を降りてから歩く。", "｜電車《でんしゃ》を｜降《お》りてから｜歩《ある》く。"},
      // Frost settles: おりる.
      {"霜が降りた朝は寒い。", "｜霜《しも》が｜降《お》りた｜朝《あさ》は｜寒《さむ》い。"},
  });
}

TEST(Context, KaraiTsurai) {
  Expect({
      {"辛いカレーが好きだ。", "｜辛《から》いカレーが｜好《す》きだ。"},
      {"料理が辛すぎる。", "｜料理《りょうり》が｜辛《から》すぎる。"},
      {"辛い思いをした。", "｜辛《つら》い｜思《おも》いをした。"},
  });
}

TEST(Context, IchibaShijou) {
  Expect({
      {"魚を買う市場で迷った。", "｜魚《さかな》を｜買《か》う｜市場《いちば》で｜迷《まよ》った。"},
      {"市場で野菜を買う。", "｜市場《いちば》で｜野菜《やさい》を｜買《か》う。"},
      {"株式市場が荒れている。", "｜株式《かぶしき》｜市場《しじょう》が｜荒《あ》れている。"},
      {"青空市場を見て回る。", "｜青空《あおぞら》｜市場《いちば》を｜見《み》て｜回《まわ》る。"},
      {"港の市場で新鮮な魚を買った。",
       "｜港《みなと》の｜市場《いちば》で｜新鮮《しんせん》な｜魚《さかな》を｜買《か》った。"},
      {"新興国の市場が拡大している。",
       "｜新興《しんこう》｜国《こく》の｜市場《しじょう》が｜拡大《かくだい》している。"},
  });
}

TEST(Context, KadoTsunoKaku) {
  Expect({
      {"角を曲がると駅がある。", "｜角《かど》を｜曲《ま》がると｜駅《えき》がある。"},
      {"鹿の角は毎年生え替わる。", "｜鹿《しか》の｜角《つの》は｜毎年《まいとし》｜生《は》え｜替《か》わる。"},
      {"角の大きさを測る。", "｜角《かく》の｜大《おお》きさを｜測《はか》る。"},
      {"次の角を左に曲がる。", "｜次《つぎ》の｜角《かど》を｜左《ひだり》に｜曲《ま》がる。"},
      {"角を右に入るとすぐだ。", "｜角《かど》を｜右《みぎ》に｜入《はい》るとすぐだ。"},
      {"角の生えた怪物が現れた。", "｜角《つの》の｜生《は》えた｜怪物《かいぶつ》が｜現《あらわ》れた。"},
      {"三角の角の大きさを測る。", "｜三角《さんかく》の｜角《かく》の｜大《おお》きさを｜測《はか》る。"},
  });
}

TEST(Context, TsuguSosogu) {
  Expect({
      {"お茶を注ぐ。", "お｜茶《ちゃ》を｜注《つ》ぐ。"},
      {"グラスにビールを注ぐ。", "グラスにビールを｜注《つ》ぐ。"},
      {"川が海に注ぐ。", "｜川《かわ》が｜海《うみ》に｜注《そそ》ぐ。"},
      {"力を注ぐ。", "｜力《ちから》を｜注《そそ》ぐ。"},
  });
}

TEST(Context, JouzuUwateKamite) {
  Expect({
      {"ピアノが上手だ。", "ピアノが｜上手《じょうず》だ。"},
      {"彼の方が一枚上手だ。", "｜彼《かれ》の｜方《ほう》が｜一枚《いちまい》｜上手《うわて》だ。"},
      {"舞台の上手から登場する。", "｜舞台《ぶたい》の｜上手《かみて》から｜登場《とうじょう》する。"},
      // じょうず takes no から or へ.
      {"役者が上手へ去る。", "｜役者《やくしゃ》が｜上手《かみて》へ｜去《さ》る。"},
      {"料理が上手になった。", "｜料理《りょうり》が｜上手《じょうず》になった。"},
  });
}

TEST(Context, HetaShimoteShitate) {
  Expect({
      {"歌が下手だ。", "｜歌《うた》が｜下手《へた》だ。"},
      {"下手から登場する。", "｜下手《しもて》から｜登場《とうじょう》する。"},
      {"下手に出ると損をする。", "｜下手《したて》に｜出《で》ると｜損《そん》をする。"},
      {"川の下手に橋がある。", "｜川《かわ》の｜下手《しもて》に｜橋《はし》がある。"},
      {"下手の袖で出番を待つ。", "｜下手《しもて》の｜袖《そで》で｜出番《でばん》を｜待《ま》つ。"},
      {"下手の横好きだ。", "｜下手《へた》の｜横《よこ》｜好《ず》きだ。"},
  });
}

TEST(Context, NinkiHitoke) {
  Expect({
      {"人気のない道を歩く。", "｜人気《ひとけ》のない｜道《みち》を｜歩《ある》く。"},
      {"人気のある歌手だ。", "｜人気《にんき》のある｜歌手《かしゅ》だ。"},
      // Not popular: no place follows.
      {"あの店は人気がない。", "あの｜店《みせ》は｜人気《にんき》がない。"},
      // The place or the time before: people about.
      {"深夜の路地は人気がない。", "｜深夜《しんや》の｜路地《ろじ》は｜人気《ひとけ》がない。"},
      {"夜の公園は人気がなく、寂しい。",
       "｜夜《よる》の｜公園《こうえん》は｜人気《ひとけ》がなく、｜寂《さび》しい。"},
      {"この店は若者に人気がない。", "この｜店《みせ》は｜若者《わかもの》に｜人気《にんき》がない。"},
  });
}

TEST(Context, NamaSei) {
  Expect({
      {"生で食べる。", "｜生《なま》で｜食《た》べる。"},
      {"生と死について考える。", "｜生《せい》と｜死《し》について｜考《かんが》える。"},
      {"生への執着を捨てる。", "｜生《せい》への｜執着《しゅうちゃく》を｜捨《す》てる。"},
      {"生の魚は苦手だ。", "｜生《なま》の｜魚《さかな》は｜苦手《にがて》だ。"},
  });
}

TEST(Context, KyouKonnichi) {
  Expect({
      {"今日は晴れだ。", "｜今日《きょう》は｜晴《は》れだ。"},
      {"今日では誰もが携帯を持つ。", "｜今日《こんにち》では｜誰《だれ》もが｜携帯《けいたい》を｜持《も》つ。"},
  });
}

TEST(Context, OoyaTaika) {
  Expect({
      {"大家さんに家賃を払う。", "｜大家《おおや》さんに｜家賃《やちん》を｜払《はら》う。"},
      {"書道の大家に習う。", "｜書道《しょどう》の｜大家《たいか》に｜習《なら》う。"},
  });
}

TEST(Context, SaichuuMonaka) {
  Expect({
      {"食事の最中に電話が鳴った。", "｜食事《しょくじ》の｜最中《さいちゅう》に｜電話《でんわ》が｜鳴《な》った。"},
      {"最中を食べる。", "｜最中《もなか》を｜食《た》べる。"},
      {"手土産に最中を持っていく。", "｜手土産《てみやげ》に｜最中《もなか》を｜持《も》っていく。"},
      {"和菓子屋で栗の最中を選ぶ。",
       "｜和菓子《わがし》｜屋《や》で｜栗《くり》の｜最中《もなか》を｜選《えら》ぶ。"},
      // After an act and its の: in the middle of it, を or に after it.
      {"仕事の最中を邪魔された。", "｜仕事《しごと》の｜最中《さいちゅう》を｜邪魔《じゃま》された。"},
      {"会議の最中に眠くなった。", "｜会議《かいぎ》の｜最中《さいちゅう》に｜眠《ねむ》くなった。"},
  });
}

TEST(Context, ShinjuuShinchuu) {
  Expect({
      {"心中を察する。", "｜心中《しんちゅう》を｜察《さっ》する。"},
      {"二人は心中した。", "｜二人《ふたり》は｜心中《しんじゅう》した。"},
      {"恋人の心中を描いた芝居だ。", "｜恋人《こいびと》の｜心中《しんじゅう》を｜描《えが》いた｜芝居《しばい》だ。"},
      {"心中事件の記事を読む。", "｜心中《しんじゅう》｜事件《じけん》の｜記事《きじ》を｜読《よ》む。"},
      // The feelings of the two: 察する decides before 二人の.
      {"二人の心中を察する。", "｜二人《ふたり》の｜心中《しんちゅう》を｜察《さっ》する。"},
      {"心中で手を合わせる。", "｜心中《しんちゅう》で｜手《て》を｜合《あ》わせる。"},
  });
}

TEST(Context, KenbutsuMimono) {
  Expect({
      {"京都を見物する。", "｜京都《きょうと》を｜見物《けんぶつ》する。"},
      {"これは見物だ。", "これは｜見物《みもの》だ。"},
  });
}

TEST(Context, IrogamiShikishi) {
  Expect({
      {"色紙で鶴を折る。", "｜色紙《いろがみ》で｜鶴《つる》を｜折《お》る。"},
      {"色紙にサインをもらう。", "｜色紙《しきし》にサインをもらう。"},
  });
}

TEST(Context, SamukeKanki) {
  Expect({
      {"寒気がする。", "｜寒気《さむけ》がする。"},
      {"上空に寒気が流れ込む。", "｜上空《じょうくう》に｜寒気《かんき》が｜流《なが》れ｜込《こ》む。"},
  });
}

TEST(Context, FunbetsuBunbetsu) {
  Expect({
      {"分別のある大人だ。", "｜分別《ふんべつ》のある｜大人《おとな》だ。"},
      {"ゴミを分別する。", "ゴミを｜分別《ぶんべつ》する。"},
  });
}

TEST(Context, MokkaMeshita) {
  Expect({
      {"目下の課題は資金だ。", "｜目下《もっか》の｜課題《かだい》は｜資金《しきん》だ。"},
      {"目下の者に優しくする。", "｜目下《めした》の｜者《もの》に｜優《やさ》しくする。"},
  });
}

TEST(Context, MinaMinna) {
  // みな; the analyser reads 皆 before a noun かい. みんな where the
  // sentence ends in casual speech and 皆 has a particle of its own.
  Expect({
      {"皆で行こう。", "｜皆《みんな》で｜行《い》こう。"},
      {"それも皆嘘だ。", "それも｜皆《みな》｜嘘《うそ》だ。"},
      {"皆、急いで！", "｜皆《みんな》、｜急《いそ》いで！"},
      {"皆が待ってるよ。", "｜皆《みんな》が｜待《ま》ってるよ。"},
      {"皆も来るかな。", "｜皆《みんな》も｜来《く》るかな。"},
      {"皆、お待たせしました。", "｜皆《みな》、お｜待《ま》たせしました。"},
      {"皆でお祝いしましょう。", "｜皆《みな》でお｜祝《いわ》いしましょう。"},
      {"皆が無事だった。", "｜皆《みな》が｜無事《ぶじ》だった。"},
      {"皆はどう思うかな。", "｜皆《みな》はどう｜思《おも》うかな。"},
      {"皆さん、こんにちは。", "｜皆《みな》さん、こんにちは。"},
  });
}

TEST(Context, TheEndOfTheSentence) {
  Expect({
      // The casual よ ends the next sentence, not 皆's.
      {"皆で行く。それでいいよ。", "｜皆《みな》で｜行《い》く。それでいいよ。"},
      // A quote is a sentence of its own: 」 ends it ...
      {"「皆、来て」と叫んだ。", "「｜皆《みんな》、｜来《き》て」と｜叫《さけ》んだ。"},
      // ... and a sentence goes on past a quote inside it.
      {"皆が「来て」と言った。", "｜皆《みな》が「｜来《き》て」と｜言《い》った。"},
      // The marks at the end are left out: 聞いて！」 ends with て.
      {"「皆、聞いて！」", "「｜皆《みんな》、｜聞《き》いて！」"},
  });
}

TEST(Context, KimiKun) {
  Expect({
      {"よし、君に決めた。", "よし、｜君《きみ》に｜決《き》めた。"},
      {"佐藤君が来た。", "｜佐藤《さとう》｜君《くん》が｜来《き》た。"},
  });
}

TEST(Context, KaraSora) {
  Expect({
      {"コップが空になった。", "コップが｜空《から》になった。"},
      {"瓶を空にしてから捨てる。", "｜瓶《びん》を｜空《から》にしてから｜捨《す》てる。"},
      {"空の箱を片付ける。", "｜空《から》の｜箱《はこ》を｜片《かた》｜付《づ》ける。"},
      {"青い空になった。", "｜青《あお》い｜空《そら》になった。"},
      {"空の色が変わる。", "｜空《そら》の｜色《いろ》が｜変《か》わる。"},
  });
}

TEST(Context, AkuHiraku) {
  Expect({
      {"ドアが開いた。", "ドアが｜開《あ》いた。"},
      {"窓が開かない。", "｜窓《まど》が｜開《あ》かない。"},
      {"銀行は三時まで開いてる。", "｜銀行《ぎんこう》は｜三時《さんじ》まで｜開《あ》いてる。"},
      {"花が開いている。", "｜花《はな》が｜開《ひら》いている。"},
      {"本を開いている。", "｜本《ほん》を｜開《ひら》いている。"},
      {"会議を開く。", "｜会議《かいぎ》を｜開《ひら》く。"},
  });
}

TEST(Context, KaneKin) {
  Expect({
      {"金を払う。", "｜金《かね》を｜払《はら》う。"},
      {"金がない。", "｜金《かね》がない。"},
      {"金の延べ棒。", "｜金《きん》の｜延《の》べ｜棒《ぼう》。"},
  });
}

TEST(Context, OtoOn) {
  Expect({
      {"音がする。", "｜音《おと》がする。"},
      {"エンジン音が響く。", "エンジン｜音《おん》が｜響《ひび》く。"},
      // The Chinese reading of a kanji.
      {"漢字の音を調べる。", "｜漢字《かんじ》の｜音《おん》を｜調《しら》べる。"},
      {"訓と音の読み分け。", "｜訓《くん》と｜音《おん》の｜読《よ》み｜分《わ》け。"},
      {"この字は音で読む。", "この｜字《じ》は｜音《おん》で｜読《よ》む。"},
      // Insects and instruments, and a set phrase.
      {"虫の音を聞く。", "｜虫《むし》の｜音《ね》を｜聞《き》く。"},
      {"笛の音が聞こえる。", "｜笛《ふえ》の｜音《ね》が｜聞《き》こえる。"},
      {"ぐうの音も出ない。", "ぐうの｜音《ね》も｜出《で》ない。"},
      {"テレビの音が大きい。", "テレビの｜音《おと》が｜大《おお》きい。"},
  });
}

TEST(Context, YoruYo) {
  Expect({
      {"夜が明ける。", "｜夜《よ》が｜明《あ》ける。"},
      {"夜も更けた。", "｜夜《よ》も｜更《ふ》けた。"},
      {"夜になると寒い。", "｜夜《よる》になると｜寒《さむ》い。"},
  });
}

TEST(Context, TsukuKiru) {
  Expect({
      {"駅に着く。", "｜駅《えき》に｜着《つ》く。"},
      {"服を着る。", "｜服《ふく》を｜着《き》る。"},
      {"山頂に辿り着いた。", "｜山頂《さんちょう》に｜辿《たど》り｜着《つ》いた。"},
  });
}

TEST(Context, HairuIru) {
  Expect({
      {"部屋に入る。", "｜部屋《へや》に｜入《はい》る。"},
      {"虎穴に入らずんば虎子を得ず。", "｜虎穴《こけつ》に｜入《い》らずんば｜虎《とら》｜子《こ》を｜得《え》ず。"},
  });
}

TEST(Context, YoiIi) {
  Expect({
      {"良い天気だ。", "｜良《よ》い｜天気《てんき》だ。"},
      {"それ、良いね。", "それ、｜良《い》いね。"},
  });
}

TEST(Context, ImaKon) {
  Expect({
      {"今東京にいる。", "｜今《いま》｜東京《とうきょう》にいる。"},
      {"今会社を出た。", "｜今《いま》｜会社《かいしゃ》を｜出《で》た。"},
      {"今外は寒い。", "｜今《いま》｜外《そと》は｜寒《さむ》い。"},
      {"今大会で優勝した。", "｜今《こん》｜大会《たいかい》で｜優勝《ゆうしょう》した。"},
      {"今学期から始まる。", "｜今《こん》｜学期《がっき》から｜始《はじ》まる。"},
      {"今シーズン最多だ。", "｜今《こん》シーズン｜最多《さいた》だ。"},
  });
}

TEST(Context, NeighboursAcrossBlanksAndLines) {
  Expect({
      // A blank between words is no word: 食事の 後 still follows の.
      {"食事の 後は", "｜食事《しょくじ》の ｜後《あと》は"},
      // A rule looks only inside its line: the first line's お does not
      // make the second line's 止め やめ.
      {"お\n止めて", "お\n｜止《と》めて"},
  });
}

TEST(Context, TheStandardModeKeepsTheAnalysersReadings) {
  EXPECT_EQ(Gokana(Aozora_config(), "お止めなさい。", Builtin_table()), "お｜止《と》めなさい。");
  EXPECT_EQ(Gokana(Aozora_config(), "人気のない道を歩く。", Builtin_table()),
            "｜人気《にんき》のない｜道《みち》を｜歩《ある》く。");
  EXPECT_EQ(Gokana(Aozora_config(), "食事の後は", Builtin_table()), "｜食事《しょくじ》の｜後《のち》は");
}

// The generated table.

struct Context_rule {
  std::string_view word;
  std::string_view reading;
  std::string_view pos;
  std::string_view before2, before1, after1, after2, after3;
  std::string_view ending;
};

#include "sub/readings/context_table.inc"

int Conditions(const Context_rule& r) {
  int n = 0;
  for (std::string_view c : {r.pos, r.before2, r.before1, r.after1, r.after2, r.after3, r.ending}) {
    n += !c.empty();
  }
  return n;
}

TEST(ContextTable, ByWordInByteOrderMostSpecificFirst) {
  for (std::size_t i = 1; i < std::size(kContextRules); ++i) {
    const Context_rule& a = kContextRules[i - 1];
    const Context_rule& b = kContextRules[i];
    ASSERT_LE(a.word, b.word) << "at " << i << ": " << b.word;
    if (a.word == b.word) {
      EXPECT_GE(Conditions(a), Conditions(b)) << "at " << i << ": " << b.word;
    }
  }
}

TEST(ContextTable, ReadingsAreHiraganaAndConditionsWellFormed) {
  for (const Context_rule& r : kContextRules) {
    EXPECT_FALSE(r.reading.empty()) << r.word;
    for (std::size_t i = 0; i < r.reading.size(); i += 3) {
      // Every hiragana is three bytes, E3 81 81 to E3 82 96.
      const std::string_view c = r.reading.substr(i, 3);
      EXPECT_TRUE(c.size() == 3 && c >= "ぁ" && c <= "ゖ") << r.word << " " << r.reading;
    }
    for (std::string_view c : {r.before2, r.before1, r.after1, r.after2, r.after3, r.ending}) {
      EXPECT_EQ(c.find("||"), std::string_view::npos) << r.word << " " << c;
      EXPECT_FALSE(c.starts_with("|") || c.ends_with("|")) << r.word << " " << c;
      EXPECT_EQ(c.find('\t'), std::string_view::npos) << r.word << " " << c;
    }
  }
}

TEST(ContextTable, TheRulesOfTheWordsThatNeedThem) {
  // A few rules the readings above rest on, as they come out of the files.
  const auto has = [](std::string_view word, std::string_view reading) {
    return std::any_of(std::begin(kContextRules), std::end(kContextRules),
                       [&](const Context_rule& r) { return r.word == word && r.reading == reading; });
  };
  EXPECT_TRUE(has("後", "あと"));
  EXPECT_TRUE(has("後", "のち"));
  EXPECT_TRUE(has("止める", "や"));
  EXPECT_TRUE(has("明日", "あす"));
  EXPECT_TRUE(has("人気", "ひとけ"));
  EXPECT_FALSE(has("止まる", "や"));
}

}  // namespace
