// The markup that config.ini gives: small files, each read as the server
// reads its own.

#include <gtest/gtest.h>

#include <string>

#include "scratch.h"
#include "settings/cnfdata.h"
#include "settings/default_ini.h"

namespace {

using namespace std::string_literals;

// The default file with its line that begins with `key` replaced.
std::string default_with(const std::string& key, const std::string& line) {
  // The search takes the first place where `key` occurs anywhere in the text, so a key must not
  // turn up earlier in the file. Only the bytes up to the LF are replaced. The LF stays, and a
  // `line` with an LF of its own pushes the later lines down by one. An absent `key` makes replace
  // throw std::out_of_range.
  std::string text(Default_ini());
  const std::size_t at = text.find(key);
  return text.replace(at, text.find('\n', at) - at, line);
}

// A failure is reported at these lines and not at the caller, so `what` has to carry the name of
// the case. EXPECT rather than ASSERT lets one run show every field that differs.
void expect_config(const Config& got, const Config& want, const std::string& what) {
  EXPECT_EQ(got.Kakko1, want.Kakko1) << what;
  EXPECT_EQ(got.Kakko2, want.Kakko2) << what;
  EXPECT_EQ(got.Kugiri1, want.Kugiri1) << what;
  EXPECT_EQ(got.Kugiri2, want.Kugiri2) << what;
}

// Defaults are applied key by key: a key that is missing, or whose value comes out empty, takes
// its own default and leaves its neighbours alone. An empty value therefore cannot switch a piece
// of markup off.
TEST(settings_cnfdata, ReadsTheMarkup) {
  struct Case {
    const char* what;
    std::string file;
    Config want;
  };
  const Config defaults = Ruby_config();
  // The file is split and parsed as bytes, and only the finished values are decoded. In the 83 5C
  // case the second byte is a backslash to the parser, which drops it and joins the next line. The
  // 83 left over then pairs with the K (4B) of Kakko2 and decodes as ガ. Kakko2 has lost its line
  // by this and takes its default.
  const Case cases[] = {
      {"the default file", std::string(Default_ini()), defaults},
      {"the default file with CR LF", "[kakko]\r\nKakko1 =<rt>\r\nKakko2 =</rt>\r\n", defaults},
      {"an empty file", "", defaults},
      {"all four", "[kakko]\nKakko1=(\nKakko2=)\n[kugiri]\nKugiri1=<\nKugiri2=>\n", {"(", ")", "<", ">"}},
      {"corner bracket 81 75", default_with("Kakko1", "Kakko1 =\x81\x75"), {"「", "</rt>", "<ruby>", "</ruby>"}},
      {"Shift_JIS everywhere", "[kakko]\nKakko1=\x81\x69\nKakko2=\x81\x6A\n[kugiri]\nKugiri1=\x81\x79\nKugiri2=\x81\x7A\n",
       {"（", "）", "【", "】"}},
      {"nothing after =", default_with("Kakko1", "Kakko1      ="), defaults},
      {"blanks after =", default_with("Kakko1", "Kakko1      =  \t "), defaults},
      {"empty quotes", default_with("Kugiri2", "Kugiri2 = \"\""), defaults},
      {"all comment", default_with("Kugiri1", "Kugiri1 = ; none"), defaults},
      {"full-width space kept", default_with("Kakko1", "Kakko1 = \x81\x40|\x81\x40 "),
       {"\u3000|\u3000", "</rt>", "<ruby>", "</ruby>"}},
      {"double quotes removed", default_with("Kakko1", "Kakko1=\"(\""), {"(", "</rt>", "<ruby>", "</ruby>"}},
      {"single quotes removed", default_with("Kakko2", "Kakko2='['"), {"<rt>", "[", "<ruby>", "</ruby>"}},
      {"quoted blanks kept", default_with("Kakko1", "Kakko1=\" \""), {" ", "</rt>", "<ruby>", "</ruby>"}},
      {"# starts a comment", default_with("Kakko1", "Kakko1=&#12300;"), {"&", "</rt>", "<ruby>", "</ruby>"}},
      {"only the first delimiter", default_with("Kakko1", "Kakko1=a:b"), {"a:b", "</rt>", "<ruby>", "</ruby>"}},
      {"so (83 5C) joins the next line", default_with("Kakko1", "Kakko1      =\x83\x5C"),
       {"ガakko2      =</rt>", "</rt>", "<ruby>", "</ruby>"}},
      {"section Kakko is another", "[Kakko]\nKakko1=(\nKakko2=)\n", defaults},
      {"section \" kakko \" is another", "[ kakko ]\nKakko1=(\nKakko2=)\n", defaults},
      {"key kakko1 is another", "[kakko]\nkakko1=(\nKAKKO2=)\n", defaults},
      {"keys before any section", "Kakko1=(\nKugiri1=<\n[kakko]\n", defaults},
      {"Kakko1 twice: the second", "[kakko]\nKakko1=(\nKakko1=[\n", {"[", "</rt>", "<ruby>", "</ruby>"}},
      {"kakko twice: joined", "[kakko]\nKakko1=(\n[kugiri]\n[kakko]\nKakko2=)\n", {"(", ")", "<ruby>", "</ruby>"}},
      {"a reference", "x = <b>\n[kugiri]\nKugiri1=%(x)s\nKugiri2=%(y)s\ny=</b>\n",
       {"<rt>", "</rt>", "<b>", "</b>"}},
      {"a raw value", "[kakko]\nKakko1=`<rt class=\"r\">`\n", {"<rt class=\"r\">", "</rt>", "<ruby>", "</ruby>"}},
      {"bad bytes", "[kakko]\nKakko1=\xA0\x81\n", {"\uFFFD\uFFFD", "</rt>", "<ruby>", "</ruby>"}},
      {"a NUL byte", "[kakko]\nKakko1=a\0b\n"s, {"a\0b"s, "</rt>", "<ruby>", "</ruby>"}},
      // Saved as UTF-8, still read as Shift_JIS: E3 80 is 縲, 8C a lead byte at the end.
      {"a UTF-8 file", "[kakko]\nKakko1=「\n", {"縲\uFFFD", "</rt>", "<ruby>", "</ruby>"}},
      {"a UTF-8 file with its mark", "\xEF\xBB\xBF[kakko]\nKakko1=「\n", {"縲\uFFFD", "</rt>", "<ruby>", "</ruby>"}},
  };
  const Scratch scratch;
  for (const Case& c : cases) {
    // The same config.ini is written anew for each case, so a case sees its own text and nothing
    // of the one before.
    Spit(scratch.dir / "config.ini", c.file);
    const Cnfdata_read read = Read_cnfdata(scratch.path("config.ini"));
    expect_config(read.config, c.want, c.what);
    // Undecodable bytes, unknown keys or sections and empty values are all accepted in silence.
    // Only the results above show them.
    EXPECT_EQ(read.warning, "") << c.what;
  }
}

// A file that does not parse is dropped whole. In the last case Kakko1=( stands on a good line,
// yet the result is still the full set of defaults.
TEST(settings_cnfdata, FallsBackToTheDefaultsAndSaysWhy) {
  struct Case {
    const char* what;
    std::string file;
    std::string reason;  // in the warning, after the path
  };
  const Case cases[] = {
      {"a broken line first", "oops\n" + std::string(Default_ini()), ": line 1: neither"},
      {"a broken line amid", default_with("[font]", "[font]\nFname"), ": line 10: neither"},
      {"a broken line last", std::string(Default_ini()) + "Kakko1", ": line 46: neither"},
      {"[ without ]", default_with("[kugiri]", "[kugiri"), ": line 5: section header without \"]\""},
      {"empty section name", "[]\n[kakko]\nKakko1=(\n", ": line 1: empty section name"},
      {"empty key name", "[kakko]\nKakko1=(\n=x\n", ": line 3: empty key name"},
      {"quoted key unclosed", "[kakko]\n\"Kakko1=(\n", ": line 2: the quoted key name has no closing"},
      {"raw value unclosed", "[kakko]\nKakko1=(\nKakko2=`)\n", ": line 3: the value opened with ` is never closed"},
  };
  const Scratch scratch;
  const std::string path = scratch.path("config.ini");
  for (const Case& c : cases) {
    Spit(path, c.file);
    const Cnfdata_read read = Read_cnfdata(path);
    expect_config(read.config, Ruby_config(), c.what);
    // rfind with position 0 can match only at the start, so this is a prefix test. The cases may
    // leave off the end of a message.
    EXPECT_EQ(read.warning.rfind(path + c.reason, 0), 0u) << c.what << ": " << read.warning;
    // One line.
    EXPECT_EQ(read.warning.find('\n'), read.warning.size() - 1) << c.what;
  }

  // A file that does not exist is a normal state: defaults, and no warning.
  std::filesystem::remove(path);
  const Cnfdata_read missing = Read_cnfdata(path);
  expect_config(missing.config, Ruby_config(), "missing");
  EXPECT_EQ(missing.warning, "");

  // A directory under the same name exists but cannot be read as a file, which does earn a
  // warning. It can be created only because the file was removed above. Only the path is checked,
  // not the reason after it.
  std::filesystem::create_directory(path);
  const Cnfdata_read unreadable = Read_cnfdata(path);
  expect_config(unreadable.config, Ruby_config(), "a directory");
  EXPECT_EQ(unreadable.warning.rfind(path + ": ", 0), 0u) << unreadable.warning;
}

TEST(settings_cnfdata, MarkupLongerThanTheLimitKeepsItsDefault) {
  // The limit counts UTF-8 bytes after decoding: 「 is two bytes in the
  // file and three as markup.
  const std::string fits(kMarkupLimit, 'x');
  const std::string over = fits + "x";
  std::string kanji_fits, kanji_over;
  // With a limit of 128, 128 / 3 gives 42 brackets, which are 126 bytes as markup. One more makes
  // 129 and goes over, although it takes only 86 bytes in the file.
  for (std::size_t i = 0; i < kMarkupLimit / 3; ++i) kanji_fits += "\x81\x75";
  kanji_over = kanji_fits + "\x81\x75";
  const Scratch scratch;
  const std::string path = scratch.path("config.ini");
  Spit(path, "[kakko]\nKakko1=" + fits + "\nKakko2=" + over + "\n[kugiri]\nKugiri1=" + kanji_fits +
                 "\nKugiri2=" + kanji_over + "\n");
  const Cnfdata_read read = Read_cnfdata(path);
  EXPECT_EQ(read.config.Kakko1, fits);
  EXPECT_EQ(read.config.Kakko2, "</rt>");
  EXPECT_EQ(read.config.Kugiri1.size(), kMarkupLimit / 3 * 3);
  EXPECT_EQ(read.config.Kugiri2, "</ruby>");
  // Each key that is too long gets its own line, in the order Kakko2, Kugiri2, while the two that
  // fit are kept. The 128 is written out, so a change of kMarkupLimit must be repeated here.
  EXPECT_EQ(read.warning, path + ": Kakko2 is longer than 128 bytes (using its default)\n" + path +
                              ": Kugiri2 is longer than 128 bytes (using its default)\n");
}

}  // namespace

namespace {

// An empty Mode counts as not given, while an unknown one counts as given and falls back to
// standard with a warning. The number in that warning is the line of the Mode key, counting
// comments and blank lines.
TEST(settings_cnfdata, ReadingModeComesFromItsOwnSection) {
  struct Case {
    const char* what;
    std::string file;
    Reading_mode want;
    bool given;           // the file names a mode: the command's default does not apply
    std::string warning;  // after the path
  };
  const Case cases[] = {
      {"no section", "[kakko]\nKakko1=(\n", Reading_mode::standard, false, ""},
      {"improved", "[reading]\nMode = improved\n", Reading_mode::improved, true, ""},
      {"any case", "[reading]\r\nMode=Improved\r\n", Reading_mode::improved, true, ""},
      {"standard", "[reading]\nMode=standard\n", Reading_mode::standard, true, ""},
      {"empty value", "[reading]\nMode=\n", Reading_mode::standard, false, ""},
      {"another section", "[kakko]\nMode=improved\n", Reading_mode::standard, false, ""},
      {"unknown value", "; mine\n[reading]\n\nMode=better\n", Reading_mode::standard, true,
       ":4: unknown reading Mode \"better\" (using standard)\n"},
      {"the markup is read as well", "[kakko]\nKakko1=(\n[reading]\nMode=fast\n", Reading_mode::standard, true,
       ":4: unknown reading Mode \"fast\" (using standard)\n"},
  };
  const Scratch scratch;
  const std::string path = scratch.path("config.ini");
  for (const Case& c : cases) {
    Spit(scratch.dir / "config.ini", c.file);
    const Cnfdata_read read = Read_cnfdata(path);
    EXPECT_EQ(read.reading.mode, c.want) << c.what;
    EXPECT_EQ(read.reading.mode_given, c.given) << c.what;
    // The path is known only at run time, so the table holds just the part that follows it.
    EXPECT_EQ(read.warning, c.warning.empty() ? "" : path + c.warning) << c.what;
  }
  // A bad Mode costs only the mode. Unlike a line that does not parse, it leaves the markup of the
  // same file in force, which the table above does not check.
  Spit(scratch.dir / "config.ini", "[kakko]\nKakko1=(\n[reading]\nMode=fast\n");
  EXPECT_EQ(Read_cnfdata(path).config.Kakko1, "(");
}

}  // namespace

namespace {

TEST(settings_cnfdata, WordsFilesAreRelativeToTheSettingsFile) {
  const Scratch scratch;
  const std::string path = scratch.path("config.ini");
  // ";" starts a comment in a plain value: several files take a raw one.
  Spit(path, "[reading]\nWords = `names.txt; /abs/terms.txt ;;sub/more.txt`\n");
  // The raw value is split at each ";", blanks around a piece are trimmed and the empty piece
  // between ";;" is dropped. Relative names are joined to the directory of config.ini, and an
  // absolute one stays as it is.
  const Cnfdata_read read = Read_cnfdata(path);
  EXPECT_EQ(read.reading.words, (std::vector<std::string>{scratch.path("names.txt"), "/abs/terms.txt",
                                                           scratch.path("sub/more.txt")}));
  EXPECT_EQ(read.warning, "");
  // Without backquotes the ";" cuts the value, so names.txt is the only file left.
  Spit(path, "[reading]\nWords = names.txt ; terms.txt\n");
  EXPECT_EQ(Read_cnfdata(path).reading.words, (std::vector<std::string>{scratch.path("names.txt")}));
  Spit(path, "[reading]\nMode=improved\n");
  EXPECT_TRUE(Read_cnfdata(path).reading.words.empty());
}

}  // namespace

namespace {

TEST(settings_cnfdata, KnownIsParsedWithItsPlaceAndFilesRelativeToTheSettingsFile) {
  const Scratch scratch;
  const std::string path = scratch.path("config.ini");
  // 漢 in Shift_JIS.
  Spit(path, "[kakko]\nKakko1=(\n[reading]\nKnown = grade:2, file:\x8a\xbf.txt, file:/abs/k.txt\n");
  // The value is split at commas. The file name is decoded before it is joined to the directory,
  // so the bytes 8A BF arrive as 漢. `where` holds the path and the line of the Known key.
  const Cnfdata_read read = Read_cnfdata(path);
  EXPECT_EQ(read.reading.known.where, path + ":4");
  // ASSERT, because the lines below index into the vector.
  ASSERT_EQ(read.reading.known.parts.size(), 3u);
  EXPECT_EQ(read.reading.known.parts[0].kind, Known_part::Kind::grade);
  EXPECT_EQ(read.reading.known.parts[0].grade, 2);
  EXPECT_EQ(read.reading.known.parts[1].kind, Known_part::Kind::file);
  EXPECT_EQ(read.reading.known.parts[1].path, scratch.path("漢.txt"));
  EXPECT_EQ(read.reading.known.parts[2].path, "/abs/k.txt");
  EXPECT_EQ(read.warning, "");
  Spit(path, "[reading]\nMode=improved\n");
  EXPECT_TRUE(Read_cnfdata(path).reading.known.parts.empty());
}

}  // namespace
