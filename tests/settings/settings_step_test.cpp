// The settings step: the -n file, reading config.ini, and the ways the
// step ends the process.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "scratch.h"
#include "settings/default_ini.h"
#include "settings/settings.h"

namespace {

namespace fs = std::filesystem;

// The default file line by line: a key, its run of blanks, "=", its value.
std::string expected_default_file() {
  // The blanks are a plain count after the name, not a column to pad to, so a name of another
  // length needs its own count: "Fname" with 7 and "Kakko1" with 6 both put 12 characters before
  // the "=".
  const auto key = [](const std::string& name, int blanks, const std::string& value) {
    return name + std::string(static_cast<std::size_t>(blanks), ' ') + "=" + value;
  };
  std::vector<std::string> lines = {
      "[kakko]", key("Kakko1", 6, "<rt>"), key("Kakko2", 6, "</rt>"), "",
      "[kugiri]", key("Kugiri1", 6, "<ruby>"), key("Kugiri2", 6, "</ruby>"), "",
      "[font]", key("Fname", 7, "MS UI Gothic"), key("Fsize", 7, "12"), key("FHsize", 6, "16"),
      key("Fstyle", 6, "0"), "",
      "[wsize]", key("Wsize_x", 5, "380"), key("Wsize_y", 5, "280"), "",
      "[copy]", key("Cflag", 7, "1"), ""};
  // The fixed part above already ends in an empty line, so the separator is pushed from the second
  // block on. That gives 21 lines plus 5 blocks of 4 and 4 separators, the 45 lines counted in
  // DefaultFileIsExact, with no empty line after the last block.
  for (int block = 1; block <= 5; ++block) {
    if (block > 1) lines.push_back("");
    lines.push_back("[ruby" + std::to_string(block) + "]");
    lines.push_back(key("Oflag", 7, "0"));
    lines.push_back(key("Otango", 6, ""));
    lines.push_back(key("Oyomi", 7, ""));
  }
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// Compares the four markup strings with a freshly made Ruby_config(). The reading mode is not
// looked at, so a test that cares about it must check it itself.
void expect_defaults(const Config& config, const std::string& what) {
  const Config defaults = Ruby_config();
  EXPECT_EQ(config.Kakko1, defaults.Kakko1) << what;
  EXPECT_EQ(config.Kakko2, defaults.Kakko2) << what;
  EXPECT_EQ(config.Kugiri1, defaults.Kugiri1) << what;
  EXPECT_EQ(config.Kugiri2, defaults.Kugiri2) << what;
}

// Run_settings takes the program name as its first argument, as argv has it. The usage text
// expected in HelpAndBadOptionsEndWithoutWriting repeats this path, so the two must change
// together.
std::vector<std::string> with_program(const std::vector<std::string>& args) {
  std::vector<std::string> all{"/usr/bin/furigana-server"};
  all.insert(all.end(), args.begin(), args.end());
  return all;
}

TEST(settings_step, DefaultFileIsExact) {
  const std::string expected = expected_default_file();
  // Size and line count pin the helper itself first. The ASSERTs stop the test there, so
  // Default_ini() is not compared with an expectation that was built wrongly.
  ASSERT_EQ(expected.size(), 505u);
  ASSERT_EQ(std::count(expected.begin(), expected.end(), '\n'), 45);
  EXPECT_EQ(std::string(Default_ini()), expected);
  // "=" in column 13, or 14 on the Kugiri lines.
  for (std::size_t at = 0; at < expected.size();) {
    const std::size_t end = expected.find('\n', at);
    const std::string line = expected.substr(at, end - at);
    if (line.find('=') != std::string::npos) {
      // find counts from 0, hence the + 1 for a column. rfind with position 0 is a prefix test:
      // "Kugiri1" is one character longer than "Kakko1" and has the same 6 blanks, so its "="
      // stands one column further right.
      EXPECT_EQ(line.find('=') + 1, line.rfind("Kugiri", 0) == 0 ? 14u : 13u) << line;
    }
    // Relies on the text ending in a newline. Without one, find would give npos, npos + 1 wraps to
    // 0, and the loop would start over without end.
    at = end + 1;
  }
}

// The value is compared exactly, so an empty one, another case or a trailing blank all count as
// not default. "-" after -n is taken as its value, and when -n is repeated the last one decides.
TEST(settings_step, AnyValueButDefaultWritesTheFile) {
  const std::vector<std::vector<std::string>> cases = {
      {"-n", "x"}, {"-n=x"}, {"--n", "x"}, {"--n=x"}, {"-n", ""}, {"-n="},
      {"-n", "Default"}, {"-n", "default "}, {"-n", "-"}, {"-n", "default", "-n", "y"}};
  for (const auto& args : cases) {
    // With a Scratch for every case, a config.ini written by one cannot satisfy the checks of the
    // next.
    const Scratch scratch;
    const std::string path = scratch.path("config.ini");
    const Settings_result result = Run_settings(with_program(args), path);
    const std::string what = testing::PrintToString(args);
    EXPECT_TRUE(result.ends_process) << what;
    EXPECT_EQ(result.exit_status, 0) << what;
    EXPECT_EQ(result.out, "new ini\n") << what;
    EXPECT_EQ(result.err, "") << what;
    EXPECT_EQ(Slurp(path), expected_default_file()) << what;
  }
}

TEST(settings_step, WritingReplacesAnOldFile) {
  const Scratch scratch;
  const std::string path = scratch.path("config.ini");
  // Longer than the 505 bytes of the default file, so a write that did not cut the old content off
  // would leave a tail of "#" and fail the comparison.
  Spit(path, std::string(4000, '#'));
  chmod(path.c_str(), 0600);
  EXPECT_EQ(Run_settings(with_program({"-n", "x"}), path).exit_status, 0);
  EXPECT_EQ(Slurp(path), expected_default_file());
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u) << "an existing file keeps its mode";
}

TEST(settings_step, NewFileGetsMode0666LessTheUmask) {
  const Scratch scratch;
  const std::string path = scratch.path("config.ini");
  // The umask belongs to the whole process, so it is put back straight after the call, before an
  // ASSERT can leave the test early. 027 takes write from the group and everything from others:
  // 0666 becomes 0640.
  const mode_t old_mask = umask(027);
  const Settings_result result = Run_settings(with_program({"-n", "x"}), path);
  umask(old_mask);
  ASSERT_EQ(result.exit_status, 0) << result.err;
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// Options end at the first argument that is not one, and "foo", "-" and "--" all end them, so the
// "-n x" behind them has no effect. In the last case the second -n overrides the first. A missing
// config.ini is no error: the defaults come back silently and the file is not created.
TEST(settings_step, DefaultOrNoOptionReadsTheFile) {
  const std::vector<std::vector<std::string>> cases = {
      {}, {"-n", "default"}, {"-n=default"}, {"--n", "default"}, {"foo", "-n", "x"},
      {"-", "-n", "x"}, {"--", "-n", "x"}, {"-n", "x", "-n", "default"}};
  for (const auto& args : cases) {
    const Scratch scratch;
    const std::string path = scratch.path("config.ini");
    const Settings_result result = Run_settings(with_program(args), path);
    const std::string what = testing::PrintToString(args);
    EXPECT_FALSE(result.ends_process) << what;
    EXPECT_EQ(result.out, "") << what;
    EXPECT_EQ(result.err, "") << what;
    expect_defaults(result.cnfdata, what);
    EXPECT_FALSE(fs::exists(path)) << what;
  }
}

TEST(settings_step, ReadsTheMarkupFromTheFile) {
  const Scratch scratch;
  const std::string path = scratch.path("config.ini");
  // The file's bytes are Shift_JIS and the settings come out as UTF-8: 81 69 in the file is
  // compared with "（" below.
  Spit(path, "[kakko]\nKakko1=\x81\x69\nKakko2=\x81\x6A\n[kugiri]\nKugiri1=\x81\x79\nKugiri2=\x81\x7A\n");
  const Settings_result result = Run_settings(with_program({"-n", "default"}), path);
  EXPECT_FALSE(result.ends_process);
  EXPECT_EQ(result.cnfdata.Kakko1, "（");
  EXPECT_EQ(result.cnfdata.Kakko2, "）");
  EXPECT_EQ(result.cnfdata.Kugiri1, "【");
  EXPECT_EQ(result.cnfdata.Kugiri2, "】");
  // No [reading] section was given, so this is the mode used when the file does not speak of it.
  EXPECT_EQ(result.reading.mode, Reading_mode::standard);

  Spit(path, "[reading]\nMode=improved\n");
  EXPECT_EQ(Run_settings(with_program({}), path).reading.mode, Reading_mode::improved);

  Spit(path, "[kakko]\nKakko1=(\nbroken\n");
  const Settings_result broken = Run_settings(with_program({}), path);
  EXPECT_FALSE(broken.ends_process);
  EXPECT_EQ(broken.out, "");
  EXPECT_EQ(broken.err.rfind(path + ": line 3: ", 0), 0u) << broken.err;
  expect_defaults(broken.cnfdata, "broken");
}

TEST(settings_step, WrittenFileReadsAsNoFile) {
  const Scratch scratch;
  const std::string path = scratch.path("config.ini");
  ASSERT_EQ(Run_settings(with_program({"-n", "x"}), path).exit_status, 0);
  const Settings_result result = Run_settings(with_program({}), path);
  EXPECT_FALSE(result.ends_process);
  EXPECT_EQ(result.err, "");
  expect_defaults(result.cnfdata, "round trip");
}

TEST(settings_step, FailedWriteIsReported) {
  struct Case {
    const char* what;
    std::string path;  // relative to the scratch directory unless absolute
    // The errno value expected from the failure. Its strerror text has to appear in the message,
    // along with the path.
    int reason;
  };
  const Scratch scratch;
  fs::create_directory(scratch.dir / "config.ini");
  const Case cases[] = {
      {"a directory in the way", scratch.path("config.ini"), EISDIR},
      {"no such directory", scratch.path("absent/config.ini"), ENOENT},
      {"a full disk", "/dev/full", ENOSPC},
  };
  for (const Case& c : cases) {
    // On Linux /dev/full can be opened but refuses writes with ENOSPC, so this case covers a
    // failure after the open, where the other two fail at the open. It is passed over on systems
    // without the device.
    if (c.reason == ENOSPC && !fs::exists(c.path)) continue;
    const Settings_result result = Run_settings(with_program({"-n", "x"}), c.path);
    EXPECT_TRUE(result.ends_process) << c.what;
    EXPECT_EQ(result.exit_status, 1) << c.what;
    EXPECT_EQ(result.out, "") << c.what;
    EXPECT_NE(result.err.find(c.path), std::string::npos) << c.what << ": " << result.err;
    EXPECT_NE(result.err.find(std::strerror(c.reason)), std::string::npos) << c.what << ": " << result.err;
    EXPECT_EQ(result.err.back(), '\n') << c.what;
  }
}

TEST(settings_step, ReadOnlyDirectoryIsReported) {
  const Scratch scratch;
  // Without write permission on the directory no new entry can be made in it, so creating
  // config.ini fails with EACCES.
  fs::permissions(scratch.dir, fs::perms::owner_read | fs::perms::owner_exec);
  // A privileged user writes anyway; then there is nothing to see.
  const std::string probe = scratch.path("probe");
  const int fd = open(probe.c_str(), O_WRONLY | O_CREAT, 0600);
  if (fd >= 0) {
    close(fd);
    GTEST_SKIP() << "this user can write into a read-only directory";
  }
  const Settings_result result = Run_settings(with_program({"-n", "x"}), scratch.path("config.ini"));
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err.find(std::strerror(EACCES)), std::string::npos) << result.err;
}

// Help ends with 0 and a bad option with 2, and both print to standard error. In "-n x -x" the
// good -n comes first and still no file appears, so the whole command line has to be parsed before
// anything is written.
TEST(settings_step, HelpAndBadOptionsEndWithoutWriting) {
  struct Case {
    std::vector<std::string> args;
    int exit_status;
    std::string err_begins;
  };
  const Case cases[] = {
      {{"-h"}, 0, "Usage of /usr/bin/furigana-server:\n"},
      {{"--help", "-n", "x"}, 0, "Usage of /usr/bin/furigana-server:\n"},
      {{"-x"}, 2, "flag provided but not defined: -x\nUsage of "},
      {{"-n", "x", "-x"}, 2, "flag provided but not defined: -x\nUsage of "},
      {{"-n"}, 2, "flag needs an argument: -n\nUsage of "},
      {{"---n", "x"}, 2, "bad flag syntax: ---n\nUsage of "},
  };
  for (const Case& c : cases) {
    const Scratch scratch;
    const std::string path = scratch.path("config.ini");
    const Settings_result result = Run_settings(with_program(c.args), path);
    const std::string what = testing::PrintToString(c.args);
    EXPECT_TRUE(result.ends_process) << what;
    EXPECT_EQ(result.exit_status, c.exit_status) << what;
    EXPECT_EQ(result.out, "") << what;
    EXPECT_EQ(result.err.rfind(c.err_begins, 0), 0u) << what << ": " << result.err;
    EXPECT_FALSE(fs::exists(path)) << what;
  }
}

// Settings_step itself, in a child process: what it printed and how it
// ended. A step that returns shows its Kakko1 in `returned` and exit 42.
struct Child {
  int status = -1;  // exit status; -1 when the child did not exit
  std::string out;
  std::string err;
  // Meaningful just when status is 42. The file behind it is not cleared between runs in one
  // directory, so after a step that ended the process it can still hold an earlier run's value.
  std::string returned;
};

// Forks, sends the child's standard output and error to files in dir, calls Settings_step there,
// and reads the files back once the child has ended. dir should be absolute, because the child
// writes .returned after changing into it.
Child run_step(const fs::path& dir, const std::vector<std::string>& args) {
  const std::string out_path = (dir / ".stdout").string();
  const std::string err_path = (dir / ".stderr").string();
  const std::string returned_path = (dir / ".returned").string();
  // Text still buffered at the fork would exist in both processes, and the child would flush its
  // copy into the captured output.
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t pid = fork();
  if (pid == 0) {
    const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The chdir matters because Settings_step is given no path and looks for config.ini in the
    // working directory. Status 99 keeps a failed setup apart from the 0, 1, 2 and 42 that the
    // tests expect.
    if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0 || chdir(dir.c_str()) != 0) {
      _exit(99);
    }
    // argv needs writable characters, and its pointers lead into these strings, so storage must
    // stay unchanged until the call is over.
    std::vector<std::string> storage = args;
    std::vector<char*> argv;
    for (std::string& arg : storage) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const Config config = Settings_step(static_cast<int>(storage.size()), argv.data());
    // _exit does not flush stdio buffers, so without these two calls output of a step that
    // returned would be lost.
    std::fflush(stdout);
    std::fflush(stderr);
    Spit(returned_path, config.Kakko1);
    // Leaves at once, so the child neither goes on running the remaining tests nor runs the exit
    // handlers inherited from the parent.
    _exit(42);
  }
  Child child;
  int raw = 0;
  if (pid < 0 || waitpid(pid, &raw, 0) != pid) return child;
  child.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  child.out = Slurp(out_path);
  child.err = Slurp(err_path);
  child.returned = Slurp(returned_path);
  return child;
}

// The runs share one directory and each builds on the config.ini left before it, so their order
// matters: the first writes the file that the second reads.
TEST(settings_step, StepEndsTheProcessOrReturns) {
  const Scratch scratch;
  const fs::path ini = scratch.dir / "config.ini";

  Child child = run_step(scratch.dir, {"server", "-n", "x"});
  EXPECT_EQ(child.status, 0);
  EXPECT_EQ(child.out, "new ini\n");
  EXPECT_EQ(child.err, "");
  EXPECT_EQ(Slurp(ini), expected_default_file());

  child = run_step(scratch.dir, {"server"});
  EXPECT_EQ(child.status, 42);
  EXPECT_EQ(child.out, "");
  EXPECT_EQ(child.err, "");
  EXPECT_EQ(child.returned, "<rt>");

  Spit(ini, "[kakko]\nKakko1=\x81\x75\n");
  child = run_step(scratch.dir, {"server", "-n", "default"});
  EXPECT_EQ(child.status, 42);
  EXPECT_EQ(child.out, "");
  EXPECT_EQ(child.returned, "「");

  child = run_step(scratch.dir, {"server", "foo", "-n", "x"});
  EXPECT_EQ(child.status, 42);
  EXPECT_EQ(Slurp(ini), "[kakko]\nKakko1=\x81\x75\n") << "nothing written";

  // A config.ini that cannot be parsed does not stop the server: the fault goes to standard error
  // and the step returns the defaults.
  Spit(ini, "[kakko\n");
  child = run_step(scratch.dir, {"server"});
  EXPECT_EQ(child.status, 42);
  EXPECT_EQ(child.out, "");
  EXPECT_EQ(child.err, "config.ini: line 1: section header without \"]\" (using the default markup)\n");
  EXPECT_EQ(child.returned, "<rt>");

  child = run_step(scratch.dir, {"server", "-h"});
  EXPECT_EQ(child.status, 0);
  EXPECT_EQ(child.out, "");
  EXPECT_EQ(child.err, "Usage of server:\n  -n string\n    \tnew ini (default \"default\")\n");

  child = run_step(scratch.dir, {"./server", "-x"});
  EXPECT_EQ(child.status, 2);
  EXPECT_EQ(child.out, "");
  EXPECT_EQ(child.err,
            "flag provided but not defined: -x\n"
            "Usage of ./server:\n  -n string\n    \tnew ini (default \"default\")\n");

  // A directory cannot be created while a file has its name. With it in the way the write fails
  // and the status is 1, apart from the 2 of a bad option.
  fs::remove(ini);
  fs::create_directory(ini);
  child = run_step(scratch.dir, {"server", "-n=x"});
  EXPECT_EQ(child.status, 1);
  EXPECT_EQ(child.out, "");
  EXPECT_EQ(child.err, std::string("cannot write the default settings to config.ini: ") +
                           std::strerror(EISDIR) + "\n");
}

// Takes the arguments by value to have writable strings for argv. The result is dropped, since
// these tests expect the process to end inside the call; EXPECT_EXIT fails if it returns.
void step(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  Settings_step(static_cast<int>(args.size()), argv.data());
}

// GoogleTest runs suites whose names end in DeathTest before the others. EXPECT_EXIT runs its
// statement in a child process and matches the pattern against what that child wrote to standard
// error.
TEST(settings_step_DeathTest, EndsWithTheRightStatus) {
  EXPECT_EXIT(step({"prog", "-help"}), testing::ExitedWithCode(0), "^Usage of prog:\n  -n string\n");
  EXPECT_EXIT(step({"prog", "-n"}), testing::ExitedWithCode(2), "^flag needs an argument: -n\nUsage of prog:");
  EXPECT_EXIT(step({"prog", "-=n"}), testing::ExitedWithCode(2), "^bad flag syntax: -=n\n");

  const Scratch scratch;
  EXPECT_EXIT(
      {
        // Standard output is the child's own: keep "new ini" out of the log.
        if (chdir(scratch.dir.c_str()) == 0 && std::freopen("/dev/null", "w", stdout)) {
          step({"prog", "-n", ""});
        }
      },
      testing::ExitedWithCode(0), "^$");
  EXPECT_EQ(Slurp(scratch.dir / "config.ini"), expected_default_file());
}

}  // namespace
