// The INI dialect of config.ini, rule by rule, on small texts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scratch.h"
#include "settings/ini.h"

namespace {

using namespace std::string_literals;

// One text and one value looked up in it. Ini_get returns an empty string for a key or section
// that is absent, so an expected "" can mean either absent or present and empty.
struct Lookup {
  const char* what;
  std::string text;
  std::string section;
  std::string key;
  std::string value;
};

// Each case gets a fresh Ini, so nothing carries over from the text before it.
void expect_values(const std::vector<Lookup>& cases) {
  for (const Lookup& c : cases) {
    Ini ini;
    std::string error;
    // ASSERT returns from this helper only. The rest of its cases are skipped, but the calling
    // test goes on.
    ASSERT_TRUE(Parse_ini(c.text, ini, error)) << c.what << ": " << error;
    EXPECT_EQ(Ini_get(ini, c.section, c.key), c.value) << c.what;
  }
}

// Only LF ends a line. A CR counts as a blank, so it vanishes at the end of a line or beside a key
// name, but in the middle of a value it stays: "v\rj = w" is one value and sets no key j.
TEST(settings_ini, SplitsLinesAndSkipsBlanksAndComments) {
  expect_values({
      {"plain", "[s]\nk=v\n", "s", "k", "v"},
      {"no LF at the end", "[s]\nk=v", "s", "k", "v"},
      {"blanks before a key", "[s]\n \t\v\fk = v\n", "s", "k", "v"},
      {"blanks before a header", "  \t[s]\nk = v\n", "s", "k", "v"},
      {"blank lines skipped", "\n\n  \n\t\r\n[s]\n\nk = v\n\n", "s", "k", "v"},
      {"CR LF line ends", "[s]\r\nk = v\r\nj = w\r\n", "s", "k", "v"},
      {"CR after a key name", "[s]\nk\r= v\n", "s", "k", "v"},
      {"a lone CR splits nothing", "[s]\nk = v\rj = w\n", "s", "k", "v\rj = w"},
      {"# comment", "[s]\n#k = x\nk = v\n#k = y\n", "s", "k", "v"},
      {"; comment", "[s]\n;k = x\n", "s", "k", ""},
      {"indented comment", "[s]\n   # k = x\n\t; k = y\nk = v\n", "s", "k", "v"},
      {"comment that looks like a header", "[s]\n#[t]\nk = v\n", "s", "k", "v"},
  });
}

// The name is everything between the [ and the last ] of the line, untrimmed, so "[a]b]" names a]b
// and "[ s ]" is not s. Keys before the first header go to DEFAULT. A header seen again continues
// its section, and a key seen again replaces the earlier value, even when the new one is empty.
TEST(settings_ini, ReadsSectionHeaders) {
  expect_values({
      {"keys before any header", "k = v\n[s]\n", "DEFAULT", "k", "v"},
      {"DEFAULT reopened", "k = v\n[s]\nj = w\n[DEFAULT]\nm = x\n", "DEFAULT", "k", "v"},
      {"DEFAULT reopened, later key", "k = v\n[DEFAULT]\nm = x\n", "DEFAULT", "m", "x"},
      {"text after the last ] ignored", "[s] ; note\nk = v\n", "s", "k", "v"},
      {"name up to the last ]", "[a]b]\nk = v\n", "a]b", "k", "v"},
      {"] as the whole name", "[]]\nk = v\n", "]", "k", "v"},
      {"blanks kept in the name", "[ s ]\nk = v\n", " s ", "k", "v"},
      {"blanks kept, not trimmed away", "[ s ]\nk = v\n", "s", "k", ""},
      {"case-sensitive section", "[S]\nk = v\n", "s", "k", ""},
      {"case-sensitive key", "[s]\nK = v\n", "s", "k", ""},
      {"CR after the ]", "[s]\r\nk = v\n", "s", "k", "v"},
      {"header reopened, keys joined", "[s]\na = 1\n[t]\n[s]\nb = 2\n", "s", "a", "1"},
      {"header reopened, new key", "[s]\na = 1\n[t]\n[s]\nb = 2\n", "s", "b", "2"},
      {"key given twice: the last", "[s]\nk = 1\nk = 2\n", "s", "k", "2"},
      {"key given twice across a reopening", "[s]\nk = 1\n[t]\n[s]\nk = 2\n", "s", "k", "2"},
      {"a later empty value counts too", "[s]\nk = 1\nk =\n", "s", "k", ""},
      {"absent section", "[s]\nk = v\n", "t", "k", ""},
      {"absent key", "[s]\nk = v\n", "s", "j", ""},
      {"empty text", "", "DEFAULT", "k", ""},
  });
}

// Whichever of = and : comes first ends the name, and later ones belong to the value. Quoting is
// how a name can contain a delimiter. Three double quotes must be tried before one, or """k"j"""
// would come out as an empty name. Blanks are trimmed even inside the quotes, and a quote that is
// not the first character is ordinary text.
TEST(settings_ini, ReadsKeyNames) {
  expect_values({
      {"the first = splits", "[s]\nk = a=b\n", "s", "k", "a=b"},
      {"the first : splits", "[s]\nk : a:b\n", "s", "k", "a:b"},
      {": before =", "[s]\nk:a=b\n", "s", "k", "a=b"},
      {"= before :", "[s]\nk=a:b\n", "s", "k", "a:b"},
      {"blanks around the name", "[s]\n  k \t = v\n", "s", "k", "v"},
      {"blanks inside the name", "[s]\nk j = v\n", "s", "k j", "v"},
      {"double-quoted name", "[s]\n\"k=j\" = v\n", "s", "k=j", "v"},
      {"triple-quoted name", "[s]\n\"\"\"k\"j\"\"\" = v\n", "s", "k\"j", "v"},
      {"backquoted name", "[s]\n`k:j` : v\n", "s", "k:j", "v"},
      {"blanks inside quotes trimmed", "[s]\n\" k \" = v\n", "s", "k", "v"},
      {"text between quote and delimiter ignored", "[s]\n\"k\" x = v\n", "s", "k", "v"},
      {"first closing quote ends the name", "[s]\n\"k\"j\" = v\n", "s", "k", "v"},
      {"quote inside an unquoted name", "[s]\nk\"j = v\n", "s", "k\"j", "v"},
  });
}

TEST(settings_ini, ReadsValues) {
  // Joined lines are trimmed and appended without being looked at: a header, comment or broken
  // line becomes text, and a blank line stops the joining. With [t] joined to a, the value is a[t]
  // and the next key still lands in section s. A value built this way skips the comment cut and
  // the removal of quotes. A raw value keeps its line ends and blanks, and text after the closing
  // quotes is ignored. Three double quotes that end the line are plain text, while a single
  // backquote there does open a raw value.
  expect_values({
      // Blanks and emptiness.
      {"nothing after =", "[s]\nk =\n", "s", "k", ""},
      {"blanks only", "[s]\nk = \t \r\n", "s", "k", ""},
      {"blanks around", "[s]\nk =  \t v w \t\n", "s", "k", "v w"},
      {"full-width space is no blank", "[s]\nk = \x81\x40v\x81\x40\n", "s", "k", "\x81\x40v\x81\x40"},
      // Inline comments.
      {"# cuts", "[s]\nk = &#12300;\n", "s", "k", "&"},
      {"; cuts", "[s]\nk = a;b\n", "s", "k", "a"},
      {"blanks before the cut go", "[s]\nk = a \t# note\n", "s", "k", "a"},
      {"all comment", "[s]\nk = # note\n", "s", "k", ""},
      {"# inside quotes cuts too", "[s]\nk = \"a#b\"\n", "s", "k", "\"a"},
      // Surrounding quotes.
      {"double quotes", "[s]\nk = \"(\"\n", "s", "k", "("},
      {"single quotes", "[s]\nk = '['\n", "s", "k", "["},
      {"blanks inside quotes kept", "[s]\nk = \" a \"\n", "s", "k", " a "},
      {"empty quotes", "[s]\nk = \"\"\n", "s", "k", ""},
      {"one quote alone", "[s]\nk = \"\n", "s", "k", "\""},
      {"quote inside too: kept", "[s]\nk = \"a\"b\"\n", "s", "k", "\"a\"b\""},
      {"mismatched quotes kept", "[s]\nk = \"a'\n", "s", "k", "\"a'"},
      {"other quote inside", "[s]\nk = '\"a\"'\n", "s", "k", "\"a\""},
      {"only one pair removed", "[s]\nk = \"'a'\"\n", "s", "k", "'a'"},
      {"after the comment cut", "[s]\nk = \"a\" # note\n", "s", "k", "a"},
      {"quote not first", "[s]\nk = a\"b\"\n", "s", "k", "a\"b\""},
      // Raw values.
      {"triple quotes", "[s]\nk = \"\"\"a # b; c\"\"\"\n", "s", "k", "a # b; c"},
      {"up to the last closing quotes", "[s]\nk = \"\"\"a\"\"\"b\"\"\" c\n", "s", "k", "a\"\"\"b"},
      {"blanks kept in raw", "[s]\nk = \"\"\" a \"\"\" # x\n", "s", "k", " a "},
      {"empty triple quotes", "[s]\nk = \"\"\"\"\"\"\n", "s", "k", ""},
      {"three quotes alone are no raw value", "[s]\nk = \"\"\"\n", "s", "k", "\"\"\""},
      {"backquotes", "[s]\nk = `a;b\"c\"`\n", "s", "k", "a;b\"c\""},
      {"backquote then last backquote", "[s]\nk = `a`b` rest\n", "s", "k", "a`b"},
      {"raw value ending in a backslash", "[s]\nk = `a\\`\nj = v\n", "s", "k", "a\\"},
      {"raw over lines", "[s]\nk = \"\"\"one\n  two ; x\n\nthree\"\"\" after\nj = v\n", "s", "k",
       "one\n  two ; x\n\nthree"},
      {"line after a raw value read", "[s]\nk = \"\"\"one\nthree\"\"\" after\nj = v\n", "s", "j", "v"},
      {"raw over lines, CR kept", "[s]\r\nk = `one\r\ntwo`\r\n", "s", "k", "one\r\ntwo"},
      {"three quotes and a CR open a raw value", "[s]\nk = \"\"\"\r\nx\"\"\"\n", "s", "k", "\r\nx"},
      {"backquote alone opens a raw value", "[s]\nk = `\nx`\n", "s", "k", "\nx"},
      {"raw swallows a broken line", "[s]\nk = `\nno delimiter\n`\n", "s", "k", "\nno delimiter\n"},
      // Continuation.
      {"backslash joins", "[s]\nk = a\\\n  b  \nj = v\n", "s", "k", "ab"},
      {"line after the join read", "[s]\nk = a\\\n  b  \nj = v\n", "s", "j", "v"},
      {"joins again", "[s]\nk = a\\\nb\\\nc\n", "s", "k", "abc"},
      {"blanks after the backslash", "[s]\nk = a\\ \t\r\nb\r\n", "s", "k", "ab"},
      {"stops at a blank line", "[s]\nk = a\\\n \t\nb = 1\n", "s", "k", "a"},
      {"the line after the blank one read", "[s]\nk = a\\\n \t\nb = 1\n", "s", "b", "1"},
      {"stops at the end", "[s]\nk = a\\", "s", "k", "a"},
      {"last joined backslash dropped at the end", "[s]\nk = a\\\nb\\\n", "s", "k", "ab"},
      {"backslash alone", "[s]\nk = \\\nb\n", "s", "k", "b"},
      {"joined lines are no lines", "[s]\nk = a\\\n[t]\nj = v\n", "s", "j", "v"},
      {"joined header text", "[s]\nk = a\\\n[t]\nj = v\n", "s", "k", "a[t]"},
      {"joined comment text", "[s]\nk = a\\\n# x\n", "s", "k", "a# x"},
      {"joined broken line", "[s]\nk = a\\\nno delimiter\n", "s", "k", "ano delimiter"},
      {"no comment cut", "[s]\nk = a # c\\\nb\n", "s", "k", "a # cb"},
      {"no quotes removed", "[s]\nk = \"a\\\nb\"\n", "s", "k", "\"ab\""},
      {"so (83 5C) joins", "[s]\nk = \x83\x5C\nj = v\n", "s", "k", "\x83j = v"},
      {"the joined line is no key", "[s]\nk = \x83\x5C\nj = v\n", "s", "j", ""},
      {"backslash before a comment", "[s]\nk = a\\ # c\nb = 1\n", "s", "k", "a\\"},
  });
}

// Just one mark is skipped, and it selects no encoding: what follows is parsed as the same plain
// bytes. A second mark, or part of one, ends up in the first key name.
TEST(settings_ini, SkipsAByteOrderMark) {
  expect_values({
      {"UTF-8 mark", "\xEF\xBB\xBF[s]\nk = v\n", "s", "k", "v"},
      {"UTF-8 mark before a key", "\xEF\xBB\xBFk = v\n", "DEFAULT", "k", "v"},
      {"UTF-16 BE mark", "\xFE\xFF[s]\nk = v\n", "s", "k", "v"},
      {"UTF-16 LE mark", "\xFF\xFEk = v\n", "DEFAULT", "k", "v"},
      {"the rest still bytes", "\xFF\xFE[s]\nk = \xFF\xFE\n", "s", "k", "\xFF\xFE"},
      {"only one mark", "\xEF\xBB\xBF\xEF\xBB\xBFk = v\n", "DEFAULT", "\xEF\xBB\xBFk", "v"},
      {"half a mark is part of the text", "\xEF\xBBk = v\n", "DEFAULT", "\xEF\xBBk", "v"},
  });
}

TEST(settings_ini, RefusesBrokenFiles) {
  struct Case {
    const char* what;
    std::string text;
    std::string error;
  };
  const Case cases[] = {
      {"no delimiter", "[s]\nk = v\nword\n", "line 3: neither a comment, a section header nor a key line"},
      {"no delimiter, first line", "Kakko1\n", "line 1: neither"},
      {"no delimiter, last line without LF", "[s]\nk", "line 2: neither"},
      {"= first", "[s]\n=v\n", "line 2: empty key name"},
      {": first", "[s]\n: v\n", "line 2: empty key name"},
      {"= first after blanks", "[s]\n \t= v\n", "line 2: empty key name"},
      {"empty double-quoted name", "\"\" = v\n", "line 1: empty key name"},
      {"blank double-quoted name", "\" \" = v\n", "line 1: empty key name"},
      {"empty backquoted name", "`` = v\n", "line 1: empty key name"},
      {"empty triple-quoted name", "\"\"\"\"\"\" = v\n", "line 1: empty key name"},
      {"unclosed double-quoted name", "[s]\n\"k = v\n", "line 2: the quoted key name has no closing \""},
      {"backquoted name closed at the end", "`k = v`\n", "line 1: no \"=\" or \":\" after the quoted key name"},
      {"unclosed backquoted name", "`k = v\n", "line 1: the quoted key name has no closing `"},
      {"unclosed triple-quoted name", "\"\"\"k\" = v\n", "line 1: the quoted key name has no closing \"\"\""},
      {"quoted name, no delimiter", "\"k\" v\n", "line 1: no \"=\" or \":\" after the quoted key name"},
      {"quoted name, delimiter only inside", "\"k=\" v\n", "line 1: no \"=\" or \":\""},
      {"[ without ]", "[s]\nk = v\n[kakko\n", "line 3: section header without \"]\""},
      {"[ without ], CR", "[kakko\r\n", "line 1: section header without \"]\""},
      {"] before [ only", "[s\n]\n", "line 1: section header without"},
      {"empty section name", "[]\n", "line 1: empty section name"},
      {"empty section name, text after", "[] x\n", "line 1: empty section name"},
      {"raw value never closed", "[s]\nk = `abc\nj = v\n", "line 2: the value opened with ` is never closed"},
      {"raw value open at the end", "k = `abc", "line 1: the value opened with ` is never closed"},
      {"triple quotes never closed", "k = \"\"\"abc\n\"\"\n",
       "line 1: the value opened with \"\"\" is never closed"},
      {"triple quotes at the very end", "k = \"\"\"a", "line 1: the value opened with \"\"\""},
      {"backquote and LF at the end", "k = `\n", "line 1: the value opened with `"},
      {"mark not at the start", "\n\xEF\xBB\xBF[s]\n", "line 2: neither"},
      {"UTF-16 text", "\xFF\xFE[\0s\0]\0\n\0k\0=\0v\0\n\0"s, "line 3: neither"},
  };
  for (const Case& c : cases) {
    Ini ini;
    std::string error;
    EXPECT_FALSE(Parse_ini(c.text, ini, error)) << c.what;
    // A prefix test, so several cases give just the beginning of the message.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.what << ": " << error;
    // Failure leaves nothing behind, not even the good lines before the broken one.
    EXPECT_TRUE(ini.sections.empty()) << c.what;
  }
}

// Each round takes the leftmost %(name)s and replaces every occurrence of that name at once. The
// name is looked up in the section of the key, then in DEFAULT. If it is found in neither, the
// work ends there, even when a reference further right could be resolved.
TEST(settings_ini, ReplacesReferences) {
  std::string chain99;  // k0 = %(k1)s, ..., k98 = %(k99)s, k99 = end
  // The loop writes the 99 links k0 to k98, and each case adds its own k99. Reaching the value of
  // k99 from k0 takes exactly 99 rounds, the most that are made.
  for (int i = 0; i < 99; ++i) chain99 += "k" + std::to_string(i) + " = %(k" + std::to_string(i + 1) + ")s\n";
  // A key in a named section never finds itself, only its namesake in DEFAULT. In DEFAULT it does
  // find itself: x%(a)s gains one x in each of 99 rounds, giving 100 with the first. The name runs
  // from the leftmost %( to the next ), so %(%(b)s asks for a key called "%(b". Raw and continued
  // values are returned without replacement, but once brought into a plain value their references
  // are replaced.
  expect_values({
      {"same section", "[s]\na = <%(b)s>\nb = x\n", "s", "a", "<x>"},
      {"later key, last value", "[s]\na = %(b)s\nb = x\nb = y\n", "s", "a", "y"},
      {"from DEFAULT", "b = d\n[s]\na = %(b)s\n", "s", "a", "d"},
      {"same section before DEFAULT", "b = d\n[s]\nb = s\na = %(b)s\n", "s", "a", "s"},
      {"not from another section", "[t]\nb = t\n[s]\na = %(b)s\n", "s", "a", "%(b)s"},
      {"itself: from DEFAULT", "a = d\n[s]\na = <%(a)s>\n", "s", "a", "<d>"},
      {"itself, not in DEFAULT", "[s]\na = <%(a)s>\n", "s", "a", "<%(a)s>"},
      {"every occurrence at once", "[s]\na = %(b)s-%(b)s\nb = 1\n", "s", "a", "1-1"},
      {"leftmost missing stops all", "[s]\na = %(x)s %(b)s\nb = 1\n", "s", "a", "%(x)s %(b)s"},
      {"missing after a replacement", "[s]\na = %(b)s %(x)s\nb = 1\n", "s", "a", "1 %(x)s"},
      {"references within", "[s]\na = %(b)s\nb = [%(c)s]\nc = deep\n", "s", "a", "[deep]"},
      {"inner from DEFAULT", "c = d\n[s]\na = %(b)s\nb = %(c)s\n", "s", "a", "d"},
      {"names with blanks", "[s]\na = %(b c)s\nb c = 1\n", "s", "a", "1"},
      {"empty name is none", "[s]\na = %()s\n", "s", "a", "%()s"},
      {"no s, no reference", "[s]\na = %(b)x %(b)s\nb = 1\n", "s", "a", "%(b)x 1"},
      {"name runs to the first )", "[s]\na = %(%(b)s\n%(b = X\nb = 1\n", "s", "a", "X"},
      {"name runs over a later %(", "[s]\na = %(b %(b)s\nb = 1\n", "s", "a", "%(b %(b)s"},
      {"quotes removed before", "[s]\na = \"%(b)s\"\nb = 'q'\n", "s", "a", "q"},
      {"raw values stay literal", "[s]\nb = 1\na = `%(b)s`\n", "s", "a", "%(b)s"},
      {"continued values stay literal", "[s]\nb = 1\na = %(b)s\\\nx\n", "s", "a", "%(b)sx"},
      {"a raw value brought in is replaced", "[s]\nc = 2\nb = `<%(c)s>`\na = %(b)s\n", "s", "a", "<2>"},
      {"DEFAULT itself", "b = 1\na = %(b)s\n", "DEFAULT", "a", "1"},
      {"self in DEFAULT grows", "a = x%(a)s\n", "DEFAULT", "a", std::string(100, 'x') + "%(a)s"},
      {"99 rounds reach the end", "[s]\n" + chain99 + "k99 = end\n", "s", "k0", "end"},
      {"a 100th round is not made", "[s]\n" + chain99 + "k99 = %(k100)s\nk100 = end\n", "s", "k0",
       "%(k100)s"},
  });
}

// The size is judged before a replacement is made. If the result would pass the limit, the value
// stays as the last round left it, with its references still in the text.
TEST(settings_ini, StopsAReferenceBeforeTheValueOutgrowsOneMebibyte) {
  const std::size_t limit = std::size_t{1} << 20;
  // The cases below are sized from `limit`, so a change of the constant has to stop the test here.
  ASSERT_EQ(kIniValueLimit, limit);
  // The limit binds only replacement. In the last case the value is already 5 bytes over it as
  // written in the file. It is returned whole, and only its reference stays unresolved because the
  // result would be limit + 1 bytes.
  expect_values({
      {"exactly the limit", "[s]\na = %(b)s\nb = " + std::string(limit, 'y') + "\n", "s", "a",
       std::string(limit, 'y')},
      {"one byte more", "[s]\na = %(b)s\nb = " + std::string(limit + 1, 'y') + "\n", "s", "a", "%(b)s"},
      {"already too long", "[s]\na = " + std::string(limit, 'z') + "%(b)s\nb = 1\n", "s", "a",
       std::string(limit, 'z') + "%(b)s"},
  });

  // Each round doubles the value: it stops at the last size within the limit.
  std::string doubling = "[s]\n";
  // After r rounds k0 holds 2^(r+1) references to k(r+1). After 16 rounds that is 131072 times
  // %(k17)s at 7 bytes each, 917504 in all, and another round would make 1835008. So the limit is
  // met long before the 40 keys or the 99 rounds run out.
  for (int i = 0; i < 40; ++i) {
    doubling += "k" + std::to_string(i) + " = %(k" + std::to_string(i + 1) + ")s%(k" + std::to_string(i + 1) + ")s\n";
  }
  Ini ini;
  std::string error;
  ASSERT_TRUE(Parse_ini(doubling, ini, error)) << error;
  const std::string value = Ini_get(ini, "s", "k0");
  EXPECT_LE(value.size(), limit);
  // Together with the line above this pins the stopping point: within the limit, but with no room
  // for another doubling.
  EXPECT_GT(value.size() * 2, limit);
  // The first reference, up to and including its ")s", is the unit the whole value must consist
  // of.
  const std::string unit = value.substr(0, value.find(")s") + 2);
  ASSERT_EQ(value.size() % unit.size(), 0u) << unit;
  // Comparing every piece shows that the last round was either made in full or not at all. A round
  // broken off halfway would leave references to two different keys.
  for (std::size_t at = 0; at < value.size(); at += unit.size()) {
    ASSERT_EQ(value.compare(at, unit.size(), unit), 0) << at;
  }

  // The same in DEFAULT, where a value may name itself.
  ASSERT_TRUE(Parse_ini("a = %(a)s%(a)s\n", ini, error)) << error;
  // The text is 10 bytes and doubles with each round. Sixteen rounds give 655360 bytes and a
  // seventeenth would give 1310720, so the size ends this and not the number of rounds. The loop
  // below repeats that by hand.
  std::string expected = "%(a)s%(a)s";
  while (expected.size() * 2 <= limit) expected += expected;
  EXPECT_EQ(Ini_get(ini, "DEFAULT", "a"), expected);
}

// `ini` and `error` are reused from call to call on purpose, to show that a failed load does not
// leave the sections of an earlier one in place.
TEST(settings_ini, LoadsFiles) {
  const Scratch scratch;
  Ini ini;
  std::string error;

  Spit(scratch.dir / "good.ini", "[s]\nk = v\n");
  EXPECT_EQ(Load_ini(scratch.path("good.ini"), ini, error), Ini_load::loaded);
  EXPECT_EQ(error, "");
  EXPECT_EQ(Ini_get(ini, "s", "k"), "v");

  Spit(scratch.dir / "empty.ini", "");
  EXPECT_EQ(Load_ini(scratch.path("empty.ini"), ini, error), Ini_load::loaded);

  // Missing is a result of its own, apart from unreadable, so that a caller can treat an absent
  // file as normal. Read_cnfdata gives no warning for it, although the error text is filled in
  // here as well.
  EXPECT_EQ(Load_ini(scratch.path("absent.ini"), ini, error), Ini_load::missing);
  EXPECT_NE(error.find(scratch.path("absent.ini")), std::string::npos) << error;
  EXPECT_TRUE(ini.sections.empty());

  // A directory is there but cannot be read as a file. The path in front is fixed, and the reason
  // after it is left open.
  std::filesystem::create_directory(scratch.dir / "dir.ini");
  EXPECT_EQ(Load_ini(scratch.path("dir.ini"), ini, error), Ini_load::unreadable);
  EXPECT_EQ(error.rfind(scratch.path("dir.ini") + ": ", 0), 0u) << error;

  Spit(scratch.dir / "bad.ini", "[s]\nk = v\nbroken\n");
  EXPECT_EQ(Load_ini(scratch.path("bad.ini"), ini, error), Ini_load::unparsable);
  // The parser's message knows only the line, and Load_ini puts the path in front. The warnings of
  // Read_cnfdata begin in the same way.
  EXPECT_EQ(error.rfind(scratch.path("bad.ini") + ": line 3: ", 0), 0u) << error;
  EXPECT_TRUE(ini.sections.empty());

  // Bytes come through as they are, NUL included.
  Spit(scratch.dir / "nul.ini", "[s]\nk = a\0b\n"s);
  // The s suffix on both literals is needed, because a plain literal would end at the NUL and the
  // test would compare only the a.
  EXPECT_EQ(Load_ini(scratch.path("nul.ini"), ini, error), Ini_load::loaded);
  EXPECT_EQ(Ini_get(ini, "s", "k"), "a\0b"s);
}

}  // namespace
