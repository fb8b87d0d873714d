// The choice of a dictionary where UniDic need not be installed: how a
// folder tells its kind, the option's and the settings key's values, and
// the errors and fallbacks that come before any dictionary is loaded. The
// tests that read with UniDic are in unidic_test.cpp.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "run_program.h"
#include "scratch.h"
#include "serve_once.h"
#include "sub/analysis/dictionary.h"

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kDictionaryFiles = {"sys.dic", "unk.dic", "matrix.bin", "char.bin", "dicrc"};

// The head of IPADIC's dicrc and of UniDic's, as their packages ship them.
constexpr const char* kIpadicDicrc =
    ";\n; Configuration file of IPADIC\n;\ncost-factor = 800\nbos-feature = BOS/EOS,*,*,*,*,*,*,*,*\n"
    "eval-size = 8\nunk-eval-size = 4\nconfig-charset = EUC-JP\n";
constexpr const char* kUnidicDicrc =
    "; f[0]: pos1\n; f[7]: lemma\n; f[20]: kana\ncost-factor = 700\n"
    "bos-feature = BOS/EOS,*,*,*,*,*,*,*,*,*,*,*,*,*,*,*,*\nnode-format-unidic22 = %m\\t%f[9]\\n\n";

// A folder with the files of a compiled dictionary (their contents are no
// dictionary) and the given dicrc; `missing` is left out.
fs::path Fake_dictionary(const fs::path& dir, const std::string& dicrc, const std::string& missing = "") {
  fs::create_directories(dir);
  for (const std::string& name : kDictionaryFiles) {
    if (name != missing) Spit(dir / name, name == "dicrc" ? dicrc : "not a dictionary");
  }
  return dir;
}

TEST(DictionaryKind, TheFilesOfACompiledDictionaryAndTheDicrcTellTheKind) {
  Scratch s;
  EXPECT_EQ(Dictionary_kind_in(Fake_dictionary(s.dir / "ipadic", kIpadicDicrc).string()), Dictionary_kind::ipadic);
  EXPECT_EQ(Dictionary_kind_in(Fake_dictionary(s.dir / "unidic", kUnidicDicrc).string()), Dictionary_kind::unidic);
  // Debian's IPADIC, which the programs need anyway.
  EXPECT_EQ(Dictionary_kind_in("/var/lib/mecab/dic/ipadic-utf8"), Dictionary_kind::ipadic);
  // A dicrc that lists no fields: UniDic's words have 17 features or more.
  EXPECT_EQ(Dictionary_kind_in(
                Fake_dictionary(s.dir / "unlisted", "cost-factor = 700\nbos-feature = BOS/EOS,*,*,*,*,*,*,*,*,*,*,*,*,*,*,*,*\n")
                    .string()),
            Dictionary_kind::unidic);
  // The kana alone, or the lemma alone, do not make UniDic.
  EXPECT_EQ(Dictionary_kind_in(Fake_dictionary(s.dir / "kana", "; f[20]: kana\n").string()), Dictionary_kind::ipadic);
  EXPECT_EQ(Dictionary_kind_in(Fake_dictionary(s.dir / "lemma", "; f[7]: lemma\n").string()),
            Dictionary_kind::ipadic);
}

TEST(DictionaryKind, AFolderWithoutEveryFileIsNoDictionary) {
  Scratch s;
  for (const std::string& missing : kDictionaryFiles) {
    const fs::path dir = Fake_dictionary(s.dir / ("without-" + missing), kUnidicDicrc, missing);
    EXPECT_EQ(Dictionary_kind_in(dir.string()), std::nullopt) << missing;
  }
  fs::create_directories(s.dir / "empty");
  EXPECT_EQ(Dictionary_kind_in((s.dir / "empty").string()), std::nullopt);
  EXPECT_EQ(Dictionary_kind_in((s.dir / "nowhere").string()), std::nullopt);
  // A file where the folder should be.
  Spit(s.dir / "file", "x");
  EXPECT_EQ(Dictionary_kind_in((s.dir / "file").string()), std::nullopt);
}

TEST(ParseDictionary, NamesAndFoldersOfEitherKind) {
  Scratch s;
  const std::string ipadic = Fake_dictionary(s.dir / "i", kIpadicDicrc).string();
  const std::string unidic = Fake_dictionary(s.dir / "u", kUnidicDicrc).string();
  struct Case {
    std::string value;
    Dictionary_choice choice;
    std::string folder;
  };
  const Case cases[] = {
      {"ipadic", Dictionary_choice::ipadic, ""},
      {"unidic", Dictionary_choice::unidic, ""},
      {"both", Dictionary_choice::both, ""},
      {ipadic, Dictionary_choice::ipadic, ipadic},
      {unidic, Dictionary_choice::unidic, unidic},
  };
  for (const Case& c : cases) {
    std::string error;
    const std::optional<Dictionary_setting> got = Parse_dictionary(c.value, error);
    ASSERT_TRUE(got.has_value()) << c.value << ": " << error;
    EXPECT_EQ(got->choice, c.choice) << c.value;
    EXPECT_EQ(got->folder, c.folder) << c.value;
    EXPECT_EQ(error, "") << c.value;
  }
}

TEST(ParseDictionary, AnythingElseIsAnErrorThatNamesIt) {
  Scratch s;
  const std::string half = Fake_dictionary(s.dir / "half", kUnidicDicrc, "matrix.bin").string();
  for (const std::string& value : {half, (s.dir / "nowhere").string(), std::string("mecab"), std::string("")}) {
    std::string error;
    EXPECT_EQ(Parse_dictionary(value, error), std::nullopt) << value;
    EXPECT_EQ(error,
              "not ipadic, unidic or both, nor a folder of a compiled MeCab dictionary (sys.dic, unk.dic, "
              "matrix.bin, char.bin, dicrc): " +
                  value);
  }
}

class DictionaryOption : public testing::Test {
 protected:
  Scratch s;
  Ran Run(const std::vector<std::string>& args, std::string_view input = "此の儘") {
    return Run_program(Built("furigana"), args, input, s.dir);
  }
};

// What the command cannot use ends it with status 2 and one line, and
// nothing of the text is written, whether UniDic is installed or not.
TEST_F(DictionaryOption, TheStandardReadingsWithUnidicOrAFolderThatIsNoDictionaryEndWithStatusTwo) {
  Fake_dictionary(s.dir / "u", kUnidicDicrc);
  const auto standard = [](const std::string& dictionary) {
    return "furigana: the standard readings are IPADIC's alone; the dictionary " + dictionary +
           " is for the improved readings (Mode=improved; the command's --reading improved)\n";
  };
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const Case cases[] = {
      {{"--reading", "standard", "--dictionary", "unidic"}, standard("unidic")},
      {{"--reading", "standard", "--dictionary", "both"}, standard("both")},
      // A folder of UniDic's kind, told by its dicrc (never loaded).
      {{"--reading", "standard", "--dictionary", "u"}, standard("u")},
      {{"--dictionary", "/nonexistent"},
       "furigana: not ipadic, unidic or both, nor a folder of a compiled MeCab dictionary (sys.dic, unk.dic, "
       "matrix.bin, char.bin, dicrc): /nonexistent\n"},
      // Named in any case, as the reading mode is.
      {{"--reading", "standard", "--dictionary=UniDic"}, standard("UniDic")},
      {{"--dictionary="}, "furigana: --dictionary needs a name or a folder\n"},
  };
  for (const Case& c : cases) {
    const Ran ran = Run(c.args);
    EXPECT_EQ(ran.status, 2) << c.args.back();
    EXPECT_EQ(ran.out, "") << c.args.back();
    EXPECT_EQ(ran.err.substr(0, ran.err.find('\n') + 1), c.err);
  }
  // The settings file's Mode=standard, with the option's dictionary.
  Spit(s.dir / "config.ini", "[reading]\r\nMode=standard\r\n");
  const Ran settings = Run({"--dictionary", "unidic"});
  EXPECT_EQ(settings.status, 2);
  EXPECT_EQ(settings.err, standard("unidic"));
}

// A folder that has the files but no dictionary in them: MeCab cannot
// load it, and the command ends with status 1 as for a broken dictionary.
TEST_F(DictionaryOption, AFolderThatMecabCannotLoadEndsWithStatusOne) {
  Fake_dictionary(s.dir / "u", kUnidicDicrc);
  const Ran ran = Run({"--dictionary", "u"});
  EXPECT_EQ(ran.status, 1);
  EXPECT_EQ(ran.out, "");
  EXPECT_EQ(ran.err.rfind("furigana: cannot load the dictionary in u: ", 0), 0u) << ran.err;
}

// The server in the standard mode keeps IPADIC whatever the settings file
// names, tells so in one line, and answers with IPADIC's standard
// readings; UniDic is never looked at.
TEST(DictionarySetting, TheServerInTheStandardModeTellsAndKeepsIpadic) {
  // 此の儘では一人で帰れない。 in Shift_JIS
  const std::string request =
      "\x8d\x9f\x82\xcc\x98\xd4\x82\xc5\x82\xcd\x88\xea\x90\x6c\x82\xc5\x8b\x41\x82\xea\x82\xc8\x82\xa2\x81\x42";
  const std::string ipadic_standard =
      "<ruby>此<rt>?</rt></ruby>の<ruby>儘<rt>?</rt></ruby>では<ruby>一<rt>いち</rt></ruby><ruby>人<rt>にん</rt>"
      "</ruby>で<ruby>帰<rt>かえ</rt></ruby>れない。";
  const auto told = [](const std::string& dictionary) {
    return "furigana-server: the standard readings are IPADIC's alone; the dictionary " + dictionary +
           " is for the improved readings (Mode=improved; the command's --reading improved) (using IPADIC)\n";
  };
  struct Case {
    std::string settings;
    std::string err;
  };
  Scratch s;
  Fake_dictionary(s.dir / "u", kUnidicDicrc);
  const Case cases[] = {
      {"[reading]\r\nDictionary=unidic\r\n", told("unidic")},
      {"[reading]\r\nMode=standard\r\nDictionary=both\r\n", told("both")},
      // A folder of UniDic's kind, relative to the folder of config.ini.
      {"[reading]\r\nDictionary=u\r\n", told("u")},
  };
  for (const Case& c : cases) {
    Spit(s.dir / "config.ini", c.settings);
    const Served served = Serve_once(s.dir, request);
    EXPECT_EQ(served.status, 0) << c.settings;
    EXPECT_EQ(served.out, "a\n");
    EXPECT_EQ(served.err, c.err);
    EXPECT_EQ(served.edit1, ipadic_standard) << c.settings;
    EXPECT_NE(served.edit2.find(ipadic_standard), std::string::npos) << served.edit2;
  }
}

}  // namespace
