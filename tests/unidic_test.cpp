// The improved readings with UniDic (Debian's unidic-mecab), alone and
// with IPADIC (--dictionary both), as the command and the server give
// them. Every test is skipped, naming the package, where UniDic is not
// installed. CTest label "unidic": the native leg of scripts/test runs
// them, the sanitizer leg does not.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "run_program.h"
#include "scratch.h"
#include "serve_once.h"
#include "sub/analysis/dictionary.h"

namespace {

namespace fs = std::filesystem;

const std::string kUnidicDir = "/var/lib/mecab/dic/unidic";

struct Case {
  std::string text;
  std::string want;  // --format aozora
};

class Unidic : public testing::Test {
 protected:
  Scratch s;
  void SetUp() override {
    if (Dictionary_kind_in(kUnidicDir) != Dictionary_kind::unidic) {
      GTEST_SKIP() << "UniDic is not installed in " << kUnidicDir
                   << ": install Debian's unidic-mecab (scripts/setup --unidic) to run this test";
    }
  }
  // The command in the scratch folder, its user's words cached there.
  Ran Run(std::vector<std::string> args, std::string_view input) {
    args.insert(args.begin(), {"XDG_CACHE_HOME=" + (s.dir / "cache").string(), Built("furigana")});
    return Run_program("/usr/bin/env", args, input, s.dir);
  }
  // Each text through --dictionary `dictionary` gives its `want`.
  void Expect_readings(const std::string& dictionary, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      const Ran ran = Run({"--format", "aozora", "--dictionary", dictionary}, c.text);
      EXPECT_EQ(ran.status, 0) << ran.err;
      EXPECT_EQ(ran.err, "") << c.text;
      EXPECT_EQ(ran.out, c.want) << dictionary << ": " << c.text;
    }
  }
};

// Literary prose in the manner of the Meiji to early Showa novelists,
// where IPADIC has no reading for 此, 儘, 迚, 此方 or reads 態々 たいたい,
// and everyday sentences through the improved rules (counters, okurigana).
// Each reading checked by hand.
TEST_F(Unidic, ReadsLiteraryAndEverydayProse) {
  Expect_readings(
      "unidic",
      {
          {"此の儘では埒が明かないと見て、巡査は野次馬を追い払った。",
           "｜此《こ》の｜儘《まま》では｜埒《らち》が｜明《あ》かないと｜見《み》て、｜巡査《じゅんさ》は"
           "｜野次馬《やじうま》を｜追《お》い｜払《はら》った。"},
          {"一寸此方へお出で下さいと、書生が玄関から声を掛けた。",
           "｜一寸《ちょっと》｜此方《こちら》へお｜出《い》で｜下《くだ》さいと、｜書生《しょせい》が"
           "｜玄関《げんかん》から｜声《こえ》を｜掛《か》けた。"},
          {"迚も敵わないと思ったのか、相手は丸で子供のように泣き出した。",
           "｜迚《とて》も｜敵《かな》わないと｜思《おも》ったのか、｜相手《あいて》は｜丸《まる》で"
           "｜子供《こども》のように｜泣《な》き｜出《だ》した。"},
          {"態々遠い所を有難う、と叔母は畳に手を突いて頭を下げた。",
           "｜態々《わざわざ》｜遠《とお》い｜所《ところ》を｜有難《ありがと》う、と｜叔母《おば》は"
           "｜畳《たたみ》に｜手《て》を｜突《つ》いて｜頭《あたま》を｜下《さ》げた。"},
          {"忽ち空が掻き曇って、大粒の雨が往来を叩き始めた。",
           "｜忽《たちま》ち｜空《そら》が｜掻《か》き｜曇《くも》って、｜大粒《おおつぶ》の｜雨《あめ》が"
           "｜往来《おうらい》を｜叩《たた》き｜始《はじ》めた。"},
          {"貴様のような奴は二度と此の敷居を跨ぐな、と父は怒鳴った。",
           "｜貴様《きさま》のような｜奴《やつ》は｜二度《にど》と｜此《こ》の｜敷居《しきい》を"
           "｜跨《また》ぐな、と｜父《ちち》は｜怒《ど》｜鳴《な》った。"},
          {"坊っちゃん、そんな莫迦な真似はお止しなさいと、婆やが袖を引いた。",
           "｜坊《ぼ》っちゃん、そんな｜莫迦《ばか》な｜真似《まね》はお｜止《よ》しなさいと、｜婆《ばあ》やが"
           "｜袖《そで》を｜引《ひ》いた。"},
          // あす, as UniDic reads it, fits the formal sentence.
          {"明日の会議は午後三時から始まります。",
           "｜明日《あす》の｜会議《かいぎ》は｜午後《ごご》｜三時《さんじ》から｜始《はじ》まります。"},
          {"友達が一人と、鉛筆を三本買いました。",
           "｜友達《ともだち》が｜一人《ひとり》と、｜鉛筆《えんぴつ》を｜三本《さんぼん》｜買《か》いました。"},
      });
}

// Both dictionaries: UniDic's readings where IPADIC has none or where
// UniDic knows a word IPADIC cuts, IPADIC's where UniDic cuts a word
// IPADIC knows whole (日曜日, 美術館).
TEST_F(Unidic, BothTakesTheBetterOfTheTwo) {
  Expect_readings(
      "both",
      {
          {"此の儘では埒が明かないと見て、巡査は野次馬を追い払った。",
           "｜此《こ》の｜儘《まま》では｜埒《らち》が｜明《あ》かないと｜見《み》て、｜巡査《じゅんさ》は"
           "｜野次馬《やじうま》を｜追《お》い｜払《はら》った。"},
          {"一寸此方へお出で下さいと、書生が玄関から声を掛けた。",
           "｜一寸《ちょっと》｜此方《こちら》へお｜出《い》で｜下《くだ》さいと、｜書生《しょせい》が"
           "｜玄関《げんかん》から｜声《こえ》を｜掛《か》けた。"},
          {"迚も敵わないと思ったのか、相手は丸で子供のように泣き出した。",
           "｜迚《とて》も｜敵《かな》わないと｜思《おも》ったのか、｜相手《あいて》は｜丸《まる》で"
           "｜子供《こども》のように｜泣《な》き｜出《だ》した。"},
          {"貴様のような奴は二度と此の敷居を跨ぐな、と父は怒鳴った。",
           "｜貴様《きさま》のような｜奴《やつ》は｜二《に》｜度《ど》と｜此《こ》の｜敷居《しきい》を"
           "｜跨《また》ぐな、と｜父《ちち》は｜怒《ど》｜鳴《な》った。"},
          {"坊っちゃん、そんな莫迦な真似はお止しなさいと、婆やが袖を引いた。",
           "｜坊《ぼ》っちゃん、そんな｜莫迦《ばか》な｜真似《まね》はお｜止《よ》しなさいと、｜婆《ばあ》やが"
           "｜袖《そで》を｜引《ひ》いた。"},
          {"明日の会議は午後三時から始まります。",
           "｜明日《あした》の｜会議《かいぎ》は｜午後《ごご》｜三時《さんじ》から｜始《はじ》まります。"},
          {"友達が一人と、鉛筆を三本買いました。",
           "｜友達《ともだち》が｜一人《ひとり》と、｜鉛筆《えんぴつ》を｜三本《さんぼん》｜買《か》いました。"},
          {"日曜日に家族で美術館へ行った。",
           "｜日曜日《にちようび》に｜家族《かぞく》で｜美術館《びじゅつかん》へ｜行《い》った。"},
          // UniDic's word where IPADIC's pieces had rules' readings (夜+風
          // かぜ), its noun where IPADIC reads a suffix after no word, its
          // reading of a place, its word for a kanji and 々.
          {"夜風が冷たい。", "｜夜風《よかぜ》が｜冷《つめ》たい。"},
          {"艶やかな音が響いた。", "｜艶《つや》やかな｜音《おと》が｜響《ひび》いた。"},
          {"名寄の冬は寒い。", "｜名寄《なよろ》の｜冬《ふゆ》は｜寒《さむ》い。"},
          {"態々来てくれた。", "｜態々《わざわざ》｜来《き》てくれた。"},
          // IPADIC's adjective before そう, not UniDic's 重そう (重曹).
          {"荷物が重そうだ。", "｜荷物《にもつ》が｜重《おも》そうだ。"},
      });
}

const std::string kLiterary = "此の儘では埒が明かない。";
const std::string kLiteraryUnidic = "｜此《こ》の｜儘《まま》では｜埒《らち》が｜明《あ》かない。";
// IPADIC has no reading for 此 or 儘: the improved mode writes them bare.
const std::string kLiteraryIpadic = "此の儘では｜埒《らち》が｜明《あ》かない。";

// A dictionary folder named by its path is read as its dicrc says: the
// installed UniDic's works as `unidic`, a copy of IPADIC's as `ipadic`;
// so does the settings file's Dictionary, relative to its folder.
TEST_F(Unidic, AFolderByPathWorksAsItsKind) {
  fs::copy("/var/lib/mecab/dic/ipadic-utf8", s.dir / "my ipadic");
  struct Path_case {
    std::vector<std::string> args;
    std::string want;
  };
  const Path_case cases[] = {
      {{"--dictionary", "unidic"}, kLiteraryUnidic},
      {{"--dictionary", kUnidicDir}, kLiteraryUnidic},
      {{"--dictionary=" + kUnidicDir + "/"}, kLiteraryUnidic},
      {{"--dictionary", "ipadic"}, kLiteraryIpadic},
      {{"--dictionary", "my ipadic"}, kLiteraryIpadic},
      {{"--dictionary", (s.dir / "my ipadic").string()}, kLiteraryIpadic},
  };
  for (const Path_case& c : cases) {
    std::vector<std::string> args = {"--format", "aozora"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Ran ran = Run(args, kLiterary);
    EXPECT_EQ(ran.status, 0) << c.args.back() << ": " << ran.err;
    EXPECT_EQ(ran.err, "");
    EXPECT_EQ(ran.out, c.want) << c.args.back();
  }
  fs::create_directories(s.dir / "conf");
  Spit(s.dir / "conf" / "config.ini", "[reading]\r\nDictionary=unidic\r\n");
  EXPECT_EQ(Run({"--format", "aozora", "--config", "conf/config.ini"}, kLiterary).out, kLiteraryUnidic);
  Spit(s.dir / "conf" / "config.ini", "[reading]\r\nDictionary=../my ipadic\r\n");
  EXPECT_EQ(Run({"--format", "aozora", "--config", "conf/config.ini"}, kLiterary).out, kLiteraryIpadic);
  // The option wins over the settings file.
  EXPECT_EQ(Run({"--format", "aozora", "--config", "conf/config.ini", "--dictionary", "unidic"}, kLiterary).out,
            kLiteraryUnidic);
  // UniDic's folder by path is of UniDic's kind: no standard readings.
  const Ran standard = Run({"--reading", "standard", "--dictionary", kUnidicDir}, kLiterary);
  EXPECT_EQ(standard.status, 2);
  EXPECT_EQ(standard.out, "");
  EXPECT_EQ(standard.err,
            "furigana: the standard readings are IPADIC's alone; the dictionary " + kUnidicDir +
                " is for the improved readings (Mode=improved; the command's --reading improved)\n");
}

// The user's words join UniDic as they join IPADIC: the listed reading,
// whole or shared out by the word's kana, with either dictionary and both.
TEST_F(Unidic, TheUsersWordsGiveTheirReadings) {
  Spit(s.dir / "names.txt", "大谷翔平\tおおたにしょうへい\n鬼滅の刃,きめつのやいば\n");
  const std::string text = "大谷翔平が此の鬼滅の刃を読んだ。";
  // Without the words UniDic splits the names.
  EXPECT_EQ(Run({"--format", "aozora", "--dictionary", "unidic"}, text).out,
            "｜大谷《おおや》｜翔平《しょうへい》が｜此《こ》の｜鬼《き》｜滅《めつ》の｜刃《は》を｜読《よ》んだ。");
  for (const char* dictionary : {"unidic", "both"}) {
    const Ran ran = Run({"--format", "aozora", "--words", "names.txt", "--dictionary", dictionary}, text);
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(ran.err, "");
    EXPECT_EQ(ran.out,
              "｜大谷翔平《おおたにしょうへい》が｜此《こ》の｜鬼《き》｜滅《めつ》の｜刃《やいば》を｜読《よ》んだ。")
        << dictionary;
  }
}

// Kanji in a form that IPADIC lacks are read as the form it holds with
// UniDic too, alone and beside IPADIC: the two analyses cut the text at
// the same places where the forms differ in length (𠮟 four bytes, 叱
// three), and the tokens are the text's own.
TEST_F(Unidic, KanjiInOtherFormsAreReadWithEitherChoice) {
  const std::vector<Case> cases = {
      {"𠮟る隙", "｜𠮟《しか》る｜隙《すき》"},
      {"森鷗外の本", "｜森《もり》｜鷗外《おうがい》の｜本《ほん》"},
      {"髙橋さん", "｜髙橋《たかはし》さん"},
      {"髙笑い", "｜髙《たか》｜笑《わら》い"},
      {"幸\uFA1B", "｜幸\uFA1B《こうふく》"},
      {"龘龘が", "龘龘が"},
  };
  Expect_readings("unidic", cases);
  Expect_readings("both", cases);
}

// The plain text of the gold corpus (tests/data/gold/), its notation
// taken out, repeated to `size` bytes at least.
std::string Long_text(std::size_t size) {
  std::string corpus;
  for (const char* name : {"conversation.txt", "news.txt", "instructions.txt", "fiction.txt", "hard.txt",
                           "literary.txt"}) {
    const std::string file = Slurp(fs::path(FURIGANA_SOURCE_DIR) / "tests" / "data" / "gold" / name);
    std::size_t at = 0;
    while (at < file.size()) {
      std::size_t lf = file.find('\n', at);
      lf = lf == std::string::npos ? file.size() : lf + 1;
      std::string line = file.substr(at, lf - at);
      at = lf;
      if (line.starts_with("#")) continue;
      // ｜BASE《reading》 becomes BASE.
      for (std::size_t bar; (bar = line.find("｜")) != std::string::npos;) line.erase(bar, std::string("｜").size());
      for (std::size_t open; (open = line.find("《")) != std::string::npos;) {
        const std::size_t close = line.find("》", open);
        if (close == std::string::npos) break;
        line.erase(open, close + std::string("》").size() - open);
      }
      corpus += line;
    }
  }
  std::string text;
  while (text.size() < size) text += corpus;
  return text;
}

// A long text is cut into parts done on every core: the same bytes as on
// one thread, with either dictionary choice.
TEST_F(Unidic, ALongTextIsTheSameOnEveryCore) {
  const std::string text = Long_text(300 * 1024);
  ASSERT_GT(text.size(), 300u * 1024) << "a text of over 256 KiB is cut into parts";
  Spit(s.dir / "long.txt", text);
  for (const char* dictionary : {"unidic", "both"}) {
    const Ran one = Run({"--dictionary", dictionary, "--jobs", "1", "long.txt"}, "");
    const Ran two = Run({"--dictionary", dictionary, "--jobs", "2", "long.txt"}, "");
    EXPECT_EQ(one.status, 0) << one.err;
    EXPECT_EQ(two.status, 0) << two.err;
    EXPECT_NE(one.out.find("<ruby>此<rt>こ</rt></ruby>の<ruby>儘<rt>まま</rt></ruby>"), std::string::npos)
        << dictionary;
    EXPECT_TRUE(one.out == two.out) << dictionary << ": the outputs on one and two threads differ ("
                                    << one.out.size() << " and " << two.out.size() << " bytes)";
  }
}

// The server reads with UniDic in the improved mode as the command does;
// in the standard mode it keeps IPADIC and tells so in one line.
TEST_F(Unidic, TheServerReadsWithTheDictionaryOfItsSettings) {
  // 此の儘では一人で帰れない。 in Shift_JIS
  const std::string request =
      "\x8d\x9f\x82\xcc\x98\xd4\x82\xc5\x82\xcd\x88\xea\x90\x6c\x82\xc5\x8b\x41\x82\xea\x82\xc8\x82\xa2\x81\x42";
  const std::string unidic =
      "<ruby>此<rt>こ</rt></ruby>の<ruby>儘<rt>まま</rt></ruby>では<ruby>一人<rt>ひとり</rt></ruby>で"
      "<ruby>帰<rt>かえ</rt></ruby>れない。";
  const std::string ipadic_standard =
      "<ruby>此<rt>?</rt></ruby>の<ruby>儘<rt>?</rt></ruby>では<ruby>一<rt>いち</rt></ruby><ruby>人<rt>にん</rt>"
      "</ruby>で<ruby>帰<rt>かえ</rt></ruby>れない。";
  struct Server_case {
    std::string settings;
    std::string want;
    std::string err;
  };
  const Server_case cases[] = {
      {"[reading]\r\nMode=improved\r\nDictionary=unidic\r\n", unidic, ""},
      {"[reading]\r\nMode=improved\r\nDictionary=both\r\n", unidic, ""},
      {"[reading]\r\nMode=improved\r\nDictionary=" + kUnidicDir + "\r\n", unidic, ""},
      {"[reading]\r\nDictionary=unidic\r\n", ipadic_standard,
       "furigana-server: the standard readings are IPADIC's alone; the dictionary unidic is for the improved "
       "readings (Mode=improved; the command's --reading improved) (using IPADIC)\n"},
  };
  for (const Server_case& c : cases) {
    Spit(s.dir / "config.ini", c.settings);
    const Served served = Serve_once(s.dir, request);
    EXPECT_EQ(served.status, 0) << c.settings;
    EXPECT_EQ(served.out, "a\n");
    EXPECT_EQ(served.err, c.err) << c.settings;
    EXPECT_EQ(served.edit1, c.want) << c.settings;
    EXPECT_NE(served.edit2.find(c.want), std::string::npos) << served.edit2;
  }
}

}  // namespace
