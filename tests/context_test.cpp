// Words read differently next to different words, in the improved mode,
// through the real analyser and the built-in table; and the generated
// table of rules they come from.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

#include "fixture_table.h"
#include "sub/output/gokana.h"
#include "sub/readings/improved.h"

namespace {

const Reading kImproved = Improved_reading();

// The markup of --format aozora.
Config Aozora() { return Config{"《", "》", "｜", ""}; }

struct Case {
  const char* text;
  const char* improved;
};

template <std::size_t N>
void Expect(const Case (&cases)[N]) {
  for (const Case& c : cases) {
    EXPECT_EQ(Gokana(Aozora(), c.text, Builtin_table(), kImproved), c.improved) << c.text;
  }
}

TEST(Context, AtoGoNochi) {
  Expect({
      {"食事の後は散歩に行く。", "｜食事《しょくじ》の｜後《あと》は｜散歩《さんぽ》に｜行《い》く。"},
      {"帰った後に電話する。", "｜帰《かえ》った｜後《あと》に｜電話《でんわ》する。"},
      {"手術後に熱が出た。", "｜手術《しゅじゅつ》｜後《ご》に｜熱《ねつ》が｜出《で》た。"},
      {"後に分かったことだ。", "｜後《のち》に｜分《わ》かったことだ。"},
      {"後が怖いぞ。", "｜後《あと》が｜怖《こわ》いぞ。"},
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
  // The corpus read 明日 あす every time; あした stays in the analyser's
  // compounds.
  Expect({
      {"明日は雨だろう。", "｜明日《あす》は｜雨《あめ》だろう。"},
      {"明日の朝に出かける。", "｜明日《あす》の｜朝《あさ》に｜出《で》かける。"},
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
  });
}

TEST(Context, KadoTsunoKaku) {
  Expect({
      {"角を曲がると駅がある。", "｜角《かど》を｜曲《ま》がると｜駅《えき》がある。"},
      {"鹿の角は毎年生え替わる。", "｜鹿《しか》の｜角《つの》は｜毎年《まいとし》｜生《は》え｜替《か》わる。"},
      {"角の大きさを測る。", "｜角《かく》の｜大《おお》きさを｜測《はか》る。"},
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
  });
}

TEST(Context, HetaShimoteShitate) {
  Expect({
      {"歌が下手だ。", "｜歌《うた》が｜下手《へた》だ。"},
      {"下手から登場する。", "｜下手《しもて》から｜登場《とうじょう》する。"},
      {"下手に出ると損をする。", "｜下手《したて》に｜出《で》ると｜損《そん》をする。"},
  });
}

TEST(Context, NinkiHitoke) {
  Expect({
      {"人気のない道を歩く。", "｜人気《ひとけ》のない｜道《みち》を｜歩《ある》く。"},
      {"人気のある歌手だ。", "｜人気《にんき》のある｜歌手《かしゅ》だ。"},
      // Not popular: no place follows.
      {"あの店は人気がない。", "あの｜店《みせ》は｜人気《にんき》がない。"},
  });
}

TEST(Context, NamaSei) {
  Expect({
      {"生で食べる。", "｜生《なま》で｜食《た》べる。"},
      {"生と死について考える。", "｜生《せい》と｜死《し》について｜考《かんが》える。"},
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
  });
}

TEST(Context, ShinjuuShinchuu) {
  Expect({
      {"心中を察する。", "｜心中《しんちゅう》を｜察《さっ》する。"},
      {"二人は心中した。", "｜二人《ふたり》は｜心中《しんじゅう》した。"},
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

TEST(Context, Mina) {
  // みな; the analyser reads 皆 before a noun かい.
  Expect({
      {"皆で行こう。", "｜皆《みな》で｜行《い》こう。"},
      {"それも皆嘘だ。", "それも｜皆《みな》｜嘘《うそ》だ。"},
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
  EXPECT_EQ(Gokana(Aozora(), "お止めなさい。", Builtin_table()), "お｜止《と》めなさい。");
  EXPECT_EQ(Gokana(Aozora(), "人気のない道を歩く。", Builtin_table()),
            "｜人気《にんき》のない｜道《みち》を｜歩《ある》く。");
  EXPECT_EQ(Gokana(Aozora(), "食事の後は", Builtin_table()), "｜食事《しょくじ》の｜後《のち》は");
}

// The generated table.

struct Context_rule {
  std::string_view word;
  std::string_view reading;
  std::string_view pos;
  std::string_view before2, before1, after1, after2, after3;
};

#include "sub/readings/context_table.inc"

int Conditions(const Context_rule& r) {
  int n = 0;
  for (std::string_view c : {r.pos, r.before2, r.before1, r.after1, r.after2, r.after3}) n += !c.empty();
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
    for (std::string_view c : {r.before2, r.before1, r.after1, r.after2, r.after3}) {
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
