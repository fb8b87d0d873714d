// The furigana command's input and output: the encodings of its input,
// its output and its settings file, a reader that goes away, and the
// progress line on a terminal.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "run_program.h"

namespace {

namespace fs = std::filesystem;

class FuriganaIo : public testing::Test {
 protected:
  fs::path dir = Scratch_dir();
  void TearDown() override { fs::remove_all(dir); }
  Ran Run(const std::vector<std::string>& args, std::string_view input = "") {
    return Run_program(Built("furigana"), args, input, dir);
  }
  Ran Shell(const std::string& command) { return Run_program("/bin/bash", {"-c", command}, "", dir); }
};

const std::string kEucKanji = "\xB4\xC1\xBB\xFA\xA4\xF2\xBF\xA9\xA4\xD9\xA4\xEB";  // 漢字を食べる
const std::string kSjisKanji = "\x8A\xBF\x8E\x9A\x82\xF0\x90\x48\x82\xD7\x82\xE9";
const std::string kAnnotated = "<ruby>漢字<rt>かんじ</rt></ruby>を<ruby>食<rt>た</rt></ruby>べる";

TEST_F(FuriganaIo, ASettingsFileSavedAsUtf8IsReadAsUtf8) {
  const std::string note = "furigana: 'config.ini' is read as UTF-8 (the server reads it as Shift_JIS)\n";
  struct Case {
    const char* what;
    std::string ini, out, err;
  };
  const Case cases[] = {
      {"UTF-8 with more than ASCII", "[kakko]\nKakko1=《\nKakko2=》\n[kugiri]\nKugiri1=｜\nKugiri2=\n",
       "｜漢字《かんじ》</ruby>", note},
      {"a byte-order mark", "\xEF\xBB\xBF[kakko]\r\nKakko1=(\r\nKakko2=)\r\n", "<ruby>漢字(かんじ)</ruby>", note},
      {"Shift_JIS, as the server reads it", "[kakko]\nKakko1=\x81\x73\nKakko2=\x81\x74\n",
       "<ruby>漢字《かんじ》</ruby>", ""},
      {"ASCII", "[kakko]\nKakko1=(\nKakko2=)\n", "<ruby>漢字(かんじ)</ruby>", ""},
      {"UTF-8 that does not parse: the default markup", "[kakko\nKakko1=《\n", "<ruby>漢字<rt>かんじ</rt></ruby>",
       note + "config.ini: line 1: section header without \"]\" (using the default markup)\n"},
  };
  for (const Case& c : cases) {
    Spit(dir / "config.ini", c.ini);
    const Ran ran = Run({}, "漢字");
    EXPECT_EQ(ran.status, 0) << c.what;
    EXPECT_EQ(ran.out, c.out) << c.what;
    EXPECT_EQ(ran.err, c.err) << c.what;
  }
  // A words file named in a UTF-8 settings file, by a name that is not ASCII.
  Spit(dir / "名前.txt", "大谷翔平\tおおたにしょうへい\n");
  Spit(dir / "config.ini", "[reading]\nWords=名前.txt\n");
  EXPECT_EQ(Run({}, "大谷翔平").out, "<ruby>大谷翔平<rt>おおたにしょうへい</rt></ruby>");
}

TEST_F(FuriganaIo, EucJpIsReadAndTheHintNamesWhatTheBytesAre) {
  Spit(dir / "euc.txt", kEucKanji + "\n");
  Spit(dir / "sjis.txt", kSjisKanji + "\n");
  for (const char* name : {"euc-jp", "EUC-JP", "euc_jp", "eucjp"}) {
    const Ran ran = Run({"--encoding", name, "euc.txt"});
    EXPECT_EQ(ran.status, 0) << name;
    EXPECT_EQ(ran.out, kAnnotated + "\n") << name;
    EXPECT_EQ(ran.err, "") << name;
  }
  // Through a pipe, characters cut between the blocks it comes in (the
  // leading letter puts every character at an odd offset): a few blocks.
  std::string many = "a";
  for (int i = 0; i < 20000; ++i) many += kEucKanji;
  Spit(dir / "many.txt", many);
  EXPECT_TRUE(Shell("cat many.txt | " + Quote(Built("furigana")) + " --encoding euc-jp").out ==
              Run({"--encoding", "euc-jp", "many.txt"}).out);
  // Without the option: the bytes pass through, and the hint names the
  // encoding they read as, from a file or a pipe.
  const std::string euc_hint = "furigana: the input is not UTF-8 but reads as EUC-JP; try --encoding euc-jp\n";
  const std::string sjis_hint =
      "furigana: the input is not UTF-8 but reads as Shift_JIS; try --encoding shift_jis\n";
  struct Case {
    std::string file, hint;
  };
  for (const Case& c : {Case{"euc.txt", euc_hint}, Case{"sjis.txt", sjis_hint}}) {
    const Ran file = Run({c.file});
    EXPECT_EQ(file.out, Slurp(dir / c.file));
    EXPECT_EQ(file.err, c.hint);
    EXPECT_EQ(Shell("cat " + c.file + " | " + Quote(Built("furigana"))).err, c.hint);
  }
  // Bytes both read cleanly as, kana alike: both are named.
  EXPECT_EQ(Run({}, "\xE0\xA1\xE0\xA1").err,
            "furigana: the input is not UTF-8 but reads as Shift_JIS and as EUC-JP; try --encoding shift_jis or "
            "--encoding euc-jp\n");
  // JIS X 0212, which the table lacks, is U+FFFD.
  EXPECT_EQ(Run({"--encoding", "euc-jp"}, "a\x8F\xB0\xA1" "b").out, "a\uFFFDb");
}

TEST_F(FuriganaIo, ShiftJisOutput) {
  const Ran plain = Run({"--output-encoding", "shift_jis"}, "漢字を食べる");
  EXPECT_EQ(plain.status, 0);
  EXPECT_EQ(plain.out, "<ruby>" + kSjisKanji.substr(0, 4) + "<rt>\x82\xA9\x82\xF1\x82\xB6</rt></ruby>\x82\xF0<ruby>"
                           "\x90\x48<rt>\x82\xBD</rt></ruby>\x82\xD7\x82\xE9");
  EXPECT_EQ(plain.err, "");
  // What Shift_JIS cannot hold: '?', told once with its count and line;
  // from a pipe as from a file.
  const std::string text = "漢字\n한국어と😀\n";
  const std::string warning =
      "furigana: 4 characters that Shift_JIS cannot hold written as '?' (the first on line 2 of the output)\n";
  Spit(dir / "in.txt", text);
  for (const Ran& ran : {Run({"--output-encoding=sjis", "in.txt"}),
                         Shell("cat in.txt | " + Quote(Built("furigana")) + " --output-encoding=SJIS")}) {
    EXPECT_EQ(ran.status, 0);
    EXPECT_EQ(ran.out, "<ruby>\x8A\xBF\x8E\x9A<rt>\x82\xA9\x82\xF1\x82\xB6</rt></ruby>\n???\x82\xC6?\n");
    EXPECT_EQ(ran.err, warning);
  }
  // A page: declared Shift_JIS, the characters as references.
  const Ran page = Run({"--html", "--output-encoding", "shift_jis", "in.txt"});
  EXPECT_NE(page.out.find("<meta charset=\"Shift_JIS\">"), std::string::npos);
  EXPECT_NE(page.out.find("&#54620;&#44397;&#50612;\x82\xC6&#128512;"), std::string::npos) << page.out;
  EXPECT_EQ(page.err.find("4 characters that Shift_JIS cannot hold written as character references"), 10u)
      << page.err;
  const Ran preview = Run({"--preview", "--output-encoding", "shift_jis"}, "a");
  EXPECT_NE(preview.out.find("charset=Shift_JIS\">"), std::string::npos);
  // UTF-8 is the default, and the output has no other encoding.
  EXPECT_EQ(Run({"--output-encoding", "utf-8"}, "漢字").out, "<ruby>漢字<rt>かんじ</rt></ruby>");
  const Ran bad = Run({"--output-encoding", "euc-jp"}, "漢字");
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.err, "furigana: unknown output encoding 'euc-jp' (encodings: utf-8, shift_jis)\n");
}

TEST_F(FuriganaIo, ALargeInputIsReadWholeHoweverItComes) {
  // From 1 MiB a file is read into memory of its own: given by name, as
  // standard input, through a pipe, and decoded from Shift_JIS, the same
  // whole text comes out, its last line without an LF included. Most
  // lines are kana, which come out as they are and cost the analyser
  // little, so that the sanitizer builds take seconds over it too.
  std::string text, sjis, expected;
  for (int i = 0; text.size() < (std::size_t{1} << 20) + 100; ++i) {
    if (i % 8 == 0) {
      text += "漢字を食べる\n";
      sjis += kSjisKanji + "\n";
      expected += kAnnotated + "\n";
    } else {
      text += "かんじをたべる\n";
      sjis += "\x82\xA9\x82\xF1\x82\xB6\x82\xF0\x82\xBD\x82\xD7\x82\xE9\n";
      expected += "かんじをたべる\n";
    }
  }
  text += "漢字を食べる";
  sjis += kSjisKanji;
  expected += kAnnotated;
  Spit(dir / "big.txt", text);
  Spit(dir / "big.sjis", sjis);
  const std::string furigana = Quote(Built("furigana"));
  for (const std::string& command : {furigana + " big.txt", furigana + " < big.txt", "cat big.txt | " + furigana,
                                    furigana + " --encoding shift_jis big.sjis", furigana + " - < big.txt"}) {
    const Ran ran = Shell(command + " > out.txt");
    EXPECT_EQ(ran.status, 0) << command;
    EXPECT_EQ(ran.err, "") << command;
    EXPECT_TRUE(Slurp(dir / "out.txt") == expected) << command;
  }
  // Two files, the first a large one: one text.
  Spit(dir / "small.txt", "\n漢字");
  EXPECT_TRUE(Run({"big.txt", "small.txt"}).out == expected + "\n<ruby>漢字<rt>かんじ</rt></ruby>");
}

TEST_F(FuriganaIo, AReaderThatGoesAwayEndsTheCommandWithStatusZero) {
  // 1 MB: its annotation fills the pipe to `head` many times over.
  std::string big;
  while (big.size() < 1000000) big += "今日は良い天気なので、公園まで歩いて行きました。\n";
  Spit(dir / "big.txt", big);
  for (const std::string args : {"big.txt", "--jobs 1 big.txt", "--html big.txt", "--help"}) {
    const Ran ran = Shell(Quote(Built("furigana")) + " " + args + " | head -c 100 >/dev/null; echo ${PIPESTATUS[0]}");
    EXPECT_EQ(ran.out, "0\n") << args;
    EXPECT_EQ(ran.err, "") << args;
  }
}

TEST_F(FuriganaIo, AClosedOutputEndsTheCommandWithoutReadingTheRestOfItsInput) {
  // Standard input is a pipe that this test never closes: the command can
  // only end because its output went away.
  int in[2], out[2];
  ASSERT_EQ(pipe(in), 0);
  ASSERT_EQ(pipe(out), 0);
  const std::string program = Built("furigana");
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 2);
    for (const int fd : {in[0], in[1], out[0], out[1], null}) close(fd);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  const auto old_sigpipe = signal(SIGPIPE, SIG_IGN);
  ASSERT_EQ(write(in[1], "漢字\n", 7), 7);
  std::string got;
  char buffer[256];
  while (got.size() < 36) {
    const ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n <= 0) break;
    got.append(buffer, static_cast<std::size_t>(n));
  }
  EXPECT_EQ(got, "<ruby>漢字<rt>かんじ</rt></ruby>\n");
  close(out[0]);
  ASSERT_EQ(write(in[1], "漢字\n", 7), 7);
  // A watchdog instead of a hang: the command ends within milliseconds
  // (the whole test takes 0.3 s under AddressSanitizer on a busy machine),
  // and it has ten times the test's time, 3 s.
  int status = 0;
  pid_t ended = 0;
  for (int i = 0; i < 30 && ended == 0; ++i) {
    ended = waitpid(pid, &status, WNOHANG);
    if (ended == 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  if (ended == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  close(in[1]);
  signal(SIGPIPE, old_sigpipe);
  EXPECT_NE(ended, 0) << "still running";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << (WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status)) : "status " + std::to_string(status));
}

// The command with standard error on a pseudo-terminal and standard output
// in dir/out.txt: what the terminal showed.
std::string On_terminal(const std::vector<std::string>& args, const fs::path& dir) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return "no terminal";
  const std::string slave = ptsname(master);
  std::vector<std::string> all = {Built("furigana")};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& arg : all) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const std::string out = (dir / "out.txt").string();
  const pid_t pid = fork();
  if (pid == 0) {
    const int err = open(slave.c_str(), O_RDWR);
    const int to = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int null = open("/dev/null", O_RDONLY);
    if (err < 0 || to < 0 || null < 0 || chdir(dir.c_str()) != 0) _exit(127);
    dup2(null, 0);
    dup2(to, 1);
    dup2(err, 2);
    execv(argv[0], argv.data());
    _exit(127);
  }
  std::string shown;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) break;  // EIO once the command has closed the terminal
    shown.append(buffer, static_cast<std::size_t>(n));
  }
  waitpid(pid, nullptr, 0);
  close(master);
  return shown;
}

TEST_F(FuriganaIo, ALongInputShowsProgressOnATerminalOnly) {
  // 5 MB, past the 4 MiB from which the line is shown; of kana and
  // letters, which come out as they are and cost the analyser little, so
  // that the sanitizer builds take seconds over it too.
  std::string big;
  while (big.size() < 5000000) big += "きょうははれ。abc\n";
  Spit(dir / "big.txt", big);
  const std::string& expected = big;
  const std::string shown = On_terminal({"big.txt"}, dir);
  EXPECT_EQ(shown.rfind("\rfurigana: 0.1 MB of 5.0 MB (1%)", 0), 0u) << shown;
  // It ends taken away: blanks over the widest line, back to the start.
  const std::size_t last = shown.rfind('\r', shown.size() - 2);
  ASSERT_NE(last, std::string::npos);
  const std::string erase = shown.substr(last);
  EXPECT_EQ(erase, "\r" + std::string(erase.size() - 2, ' ') + "\r");
  EXPECT_GE(erase.size(), std::string("\rfurigana: 0.1 MB of 5.0 MB (1%)\r").size());
  EXPECT_TRUE(Slurp(dir / "out.txt") == expected);
  // --quiet, or a short input: nothing.
  EXPECT_EQ(On_terminal({"--quiet", "big.txt"}, dir), "");
  EXPECT_TRUE(Slurp(dir / "out.txt") == expected);
  Spit(dir / "small.txt", big.substr(0, 3000000));
  EXPECT_EQ(On_terminal({"small.txt"}, dir), "");
}

}  // namespace
