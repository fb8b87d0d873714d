// File names in UTF-8: the conversions behind Windows' UTF-16 names, and
// the helpers every file is opened through.

#include "platform/file_name.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <fstream>

#include "scratch.h"

namespace {

// Checks the conversion of names in both directions, then the path and file helpers against real
// files in a scratch folder. Bytes that are not UTF-8 run through most of the tests, because a
// name must survive as a path even when it cannot be decoded.
TEST(FileName, Utf16NamesOfUtf8AndOfBytesThatAreNot) {
  struct Case {
    const char* what;
    std::string utf8;
    std::u16string utf16;
  };
  // Each byte that belongs to no valid sequence becomes its own question mark, so the three bytes
  // of an encoded surrogate give three. Valid text around it is kept. The pair D842 DF9F is
  // U+20B9F, four bytes in UTF-8.
  const Case cases[] = {
      {"ascii", "config.ini", u"config.ini"},
      {"a path in Japanese", "C:\\users\\山田\\AppData\\Local", u"C:\\users\\山田\\AppData\\Local"},
      {"kana and a full-width letter", "../名前ファイルＡ.txt", u"../名前ファイルＡ.txt"},
      {"outside the BMP: a surrogate pair", "\xF0\xA0\xAE\x9F.txt", u"\xD842\xDF9F.txt"},
      {"Shift_JIS bytes of 入力", "\x93\xFC\x97\xCD.txt", u"????.txt"},
      {"a sequence cut short", "a\xE5\x85", u"a??"},
      {"an overlong slash", "\xC0\xAF", u"??"},
      {"an encoded surrogate", "\xED\xA0\x80", u"???"},
      {"above U+10FFFF", "\xF4\x90\x80\x80", u"????"},
      {"a stray continuation byte amid valid ones", "入\x80力", u"入?力"},
      {"empty", "", u""},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf16_file_name(c.utf8), c.utf16) << c.what;
}

TEST(FileName, Utf8NamesOfUtf16WithLoneSurrogates) {
  struct Case {
    const char* what;
    std::u16string utf16;
    std::string utf8;
  };
  // In this direction a lone surrogate becomes U+FFFD (EF BF BD), not a question mark. Of two high
  // surrogates before a low one, the first is alone and the second forms the pair. The literal is
  // split before "b", which would otherwise be read as another hex digit.
  const Case cases[] = {
      {"a path in Japanese", u"Z:\\文書\\入力.txt", "Z:\\文書\\入力.txt"},
      {"a surrogate pair", u"\xD842\xDF9F", "\xF0\xA0\xAE\x9F"},
      {"a lone high surrogate", u"a\xD842" "b", "a\xEF\xBF\xBD" "b"},
      {"a lone low surrogate", u"\xDF9F", "\xEF\xBF\xBD"},
      {"a high surrogate at the end", u"x\xD842", "x\xEF\xBF\xBD"},
      {"two high surrogates, then a low one", u"\xD842\xD842\xDF9F", "\xEF\xBF\xBD\xF0\xA0\xAE\x9F"},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8_file_name(c.utf16), c.utf8) << c.what;
}

// A name that is not UTF-8 makes a path all the same (it never throws);
// on Linux the bytes are the name.
TEST(FileName, PathsOfAnyBytesAndBack) {
  for (const std::string& name : {std::string("文書/入力.txt"), std::string("\x93\xFC\x97\xCD.txt"),
                                 std::string("\xC0\xAF\xFF"), std::string()}) {
    // Declared outside the macro so that the path assigned inside it can still be checked
    // afterwards.
    std::filesystem::path path;
    EXPECT_NO_THROW(path = Path_from_utf8(name));
    EXPECT_EQ(path.native(), name);
    EXPECT_EQ(Utf8_from_path(path), name);
  }
  EXPECT_EQ(Utf8_from_path(Path_from_utf8("文書") / "名前.txt"), "文書/名前.txt");
}

TEST(FileName, OpensFilesByTheirNames) {
  const Scratch scratch;
  std::filesystem::create_directory(scratch.dir / "文書");
  for (const std::string& name : {std::string("文書/入力.txt"), std::string("\x93\xFC\x97\xCD.txt")}) {
    const std::string full = Utf8_from_path(scratch.dir) + "/" + name;
    std::FILE* out = Open_file(full, "wb");
    ASSERT_NE(out, nullptr) << name;
    std::fputs("漢字", out);
    std::fclose(out);
    // Written through Open_file but read through Path_from_utf8, so both ways must lead to the
    // same file.
    EXPECT_EQ(Slurp(Path_from_utf8(full)), "漢字") << name;
  }
  // Cleared first, so that an ENOENT left by an earlier call cannot satisfy the check below.
  errno = 0;
  EXPECT_EQ(Open_file(Utf8_from_path(scratch.dir) + "/文書/ない.txt", "rb"), nullptr);
  EXPECT_EQ(errno, ENOENT);
}

// Read_whole_file: every byte (NUL and bytes that are no UTF-8 included)
// of a file with a Japanese name; what went wrong otherwise, in errno's
// words, a folder told as one.
TEST(FileName, ReadsWholeFilesOrSaysWhyNot) {
  const Scratch scratch;
  const std::string dir = Utf8_from_path(scratch.dir);
  // The length 7 is explicit because the literal has a NUL at its second place.
  std::string bytes = std::string("a\0b\x82\xa0\r\n", 7) + std::string(200000, 'x');
  Spit(Path_from_utf8(dir + "/名前.txt"), bytes);
  const Whole_file file = Read_whole_file(dir + "/名前.txt");
  EXPECT_TRUE(file.read);
  EXPECT_EQ(file.bytes, bytes);
  EXPECT_EQ(file.why, "");
  Spit(Path_from_utf8(dir + "/empty.txt"), "");
  // An empty file counts as read, so callers must go by the flag and not by whether there are
  // bytes.
  EXPECT_TRUE(Read_whole_file(dir + "/empty.txt").read);

  const Whole_file missing = Read_whole_file(dir + "/ない.txt");
  EXPECT_FALSE(missing.read);
  EXPECT_EQ(missing.error, ENOENT);
  EXPECT_EQ(missing.why, "No such file or directory");
  // On Linux a folder can be opened for reading and fails only at the first read, so a successful
  // open does not settle the matter.
  const Whole_file folder = Read_whole_file(dir);
  EXPECT_FALSE(folder.read);
  EXPECT_EQ(folder.why, "Is a directory");
  EXPECT_EQ(folder.bytes, "");
}

}  // namespace
