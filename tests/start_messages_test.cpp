// What the server, the command and the request probe tell at start about
// the same settings: the same lines, word for word. A line that names a
// file starts with it; the one that names none starts with the program's
// name. Each program runs as a process of its own in a folder of the
// test's; the server finds no host there, so it ends with status 1 after
// its start-up lines.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "run_program.h"
#include "scratch.h"

namespace {

namespace fs = std::filesystem;

class StartMessages : public ::testing::Test {
 protected:
  fs::path dir = Scratch_dir();
  std::string request = "\x89\x48\x90\xb6\x8c\x8b\x8c\xb7\r\n";  // 羽生結弦 in Shift_JIS

  void SetUp() override {
    Spit(dir / "request.sjis", request);
    Spit(dir / "names.txt", "羽生結弦\tはにゅうゆづる\nbroken\n大谷,ohtani\n");
    // A bad grade, a file that is not there and an unknown part; a words
    // file with bad lines and one that is not there.
    Spit(dir / "config.ini",
         "[reading]\r\nMode=improved\r\nKnown=grade:9, file:gone.txt, kanji:all\r\n"
         "Words=`names.txt;none.txt`\r\n");
    setenv("XDG_CACHE_HOME", (dir / "cache").c_str(), 1);
  }
  void TearDown() override {
    unsetenv("XDG_CACHE_HOME");
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }

  Ran Server() { return Run_program(Built("furigana-server"), {}, "", dir); }
  Ran Command(const std::vector<std::string>& args = {}) {
    return Run_program(Built("furigana"), args, "羽生結弦", dir);
  }
  Ran Probe(std::vector<std::string> args = {}) {
    args.insert(args.begin(), {"request.sjis", "--config", "config.ini"});
    return Run_program(Built("request_probe"), args, "", dir);
  }
};

constexpr const char* kSettingsLines =
    "config.ini:3: no school grade 9 (grades are 1 to 6); ignored\n"
    "config.ini:3: cannot read the known-kanji file 'gone.txt'; ignored\n"
    "config.ini:3: unknown part 'kanji:all' (grade:N, joyo or file:PATH); ignored\n"
    "names.txt:2: no tab or comma between the surface and the reading\n"
    "names.txt:3: the reading holds something other than kana and ー\n"
    "none.txt: cannot read the words file: No such file or directory\n";

TEST_F(StartMessages, BadWordsAndKnownKanjiAreToldAlikeAndTheProgramsGoOn) {
  const Ran server = Server(), command = Command(), probe = Probe();
  EXPECT_EQ(server.err, kSettingsLines);
  EXPECT_EQ(command.err, kSettingsLines);
  EXPECT_EQ(probe.err, kSettingsLines);
  EXPECT_EQ(server.status, 1);  // no host
  EXPECT_EQ(command.status, 0);
  EXPECT_EQ(command.out, "<ruby>羽生結弦<rt>はにゅうゆづる</rt></ruby>");
  EXPECT_EQ(probe.status, 0) << probe.err;
  EXPECT_EQ(probe.out.rfind("bytes 10 first_ms ", 0), 0u) << probe.out;
}

// Words that cannot join the dictionary (the cache folder cannot be made):
// the one line without a file, with each program's name.
TEST_F(StartMessages, WordsThatCannotBeUsedAreToldWithTheProgramsName) {
  Spit(dir / "cache", "a file, not a folder");
  const std::string why = "the words are not used: cannot make the cache folder " + (dir / "cache").string() +
                          "/furigana: Not a directory\n";
  EXPECT_EQ(Server().err, kSettingsLines + ("furigana-server: " + why));
  EXPECT_EQ(Command().err, kSettingsLines + ("furigana: " + why));
  EXPECT_EQ(Probe().err, kSettingsLines + ("request_probe: " + why));
}

// A words file named on the command line must be there: the command ends
// with status 2, the probe (whose figures would mislead) with 1, both
// before any word is used and with the same line.
TEST_F(StartMessages, AMissingWordsFileOnTheCommandLineEndsTheCommandAndTheProbe) {
  Spit(dir / "config.ini", "[reading]\r\nWords=names.txt\r\n");
  const std::string line = "gone.txt: cannot read the words file: No such file or directory\n";
  const Ran command = Command({"--words", "names.txt", "--words", "gone.txt"});
  const Ran probe = Probe({"--words", "names.txt", "--words", "gone.txt"});
  const std::string lines = "names.txt:2: no tab or comma between the surface and the reading\n"
                            "names.txt:3: the reading holds something other than kana and ー\n" + line;
  EXPECT_EQ(command.err, lines);
  EXPECT_EQ(command.status, 2);
  EXPECT_EQ(command.out, "");
  EXPECT_EQ(probe.err, lines);
  EXPECT_EQ(probe.status, 1);
  EXPECT_EQ(probe.out, "");
  EXPECT_FALSE(fs::exists(dir / "cache" / "furigana")) << "no word is compiled";
}

}  // namespace
