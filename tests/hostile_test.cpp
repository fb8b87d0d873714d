// Hostile input: every case works or takes its documented fallback, and
// stays within a memory bound; CTest's timeout for this suite (ten times
// its slowest case's time under AddressSanitizer) ends a case that hangs.
// Each case runs in a forked child so that its peak memory is its own.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "fixture_table.h"
#include "hostlink/globals.h"
#include "hostlink/request.h"
#include "run_program.h"
#include "settings/cnfdata.h"
#include "settings/words_file.h"
#include "sim_host.h"
#include "sub/analysis/analyser.h"
#include "sub/analysis/user_dic.h"
#include "sub/output/gokana.h"

namespace {

namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kMeasuresMemory = false;  // the sanitizers' own memory hides ours
#else
constexpr bool kMeasuresMemory = true;
#endif

constexpr long kMiB = 1024;  // ru_maxrss counts KiB

int FailedParts() {
  const testing::TestResult* result = testing::UnitTest::GetInstance()->current_test_info()->result();
  int failed = 0;
  for (int i = 0; i < result->total_part_count(); ++i) failed += result->GetTestPartResult(i).failed();
  return failed;
}

// Runs `body` in a child; returns its peak resident memory in KiB, or -1
// when it did not end with status 0 (a failed expectation ends it with 1).
long InChild(const std::function<void()>& body) {
  std::fflush(nullptr);
  const int failed_before = FailedParts();
  const pid_t pid = fork();
  if (pid == 0) {
    body();
    _exit(FailedParts() > failed_before ? 1 : 0);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? usage.ru_maxrss : -1;
}

void ExpectWithin(long peak_kib, long bound_mib) {
  ASSERT_NE(peak_kib, -1) << "the child failed";
  if (kMeasuresMemory) {
    EXPECT_LE(peak_kib, bound_mib * kMiB);
  }
}

std::string Repeat(std::string_view unit, std::size_t bytes) {
  std::string s;
  s.reserve(bytes + unit.size());
  while (s.size() < bytes) s.append(unit);
  return s;
}

// Gokana of text adds nothing but readings and marks: with marks that the
// text never holds, removing them gives back the text.
void ExpectOnlyAdded(std::string_view text) {
  const Config marks{"\x01", "\x02", "\x03", "\x04"};
  const std::string out = Gokana(marks, text, Builtin_table());
  std::string back;
  back.reserve(text.size());
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (out[i] == '\x01') {
      i = out.find('\x02', i);
      if (i == std::string::npos) break;
    } else if (out[i] != '\x03' && out[i] != '\x04') {
      back += out[i];
    }
  }
  EXPECT_TRUE(back == text) << "text of " << text.size() << " bytes came back as " << back.size();
}

TEST(Hostile, TextsThatAreHardOnTheAnalyser) {
  const std::string paragraph = "今日は良い天気なので、公園まで歩いて行きました。\r\n";
  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {
      {"a 1 MiB line of letters", std::string(1 << 20, 'a')},
      {"a 1 MiB line of kanji numerals", Repeat("一二三", 1 << 20)},
      {"a 1 MiB line of prose", Repeat("今日は良い天気なので公園まで歩いて行きました", 1 << 20)},
      {"100,000 short lines", Repeat("a\n", 200000)},
      {"combining marks only", Repeat("\u3099\u0301", 1 << 20)},
      {"invalid UTF-8 only", Repeat("\xff\xfe\x80\xc0\xe3\x81", 1 << 20)},
      {"NULs only", std::string(1 << 20, '\0')},
      {"one kanji repeated", Repeat("漢", 1 << 20)},
      {"4 MiB of ordinary prose", Repeat(paragraph, 4 << 20)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectWithin(InChild([&] { ExpectOnlyAdded(c.text); }), 64 + 10 * static_cast<long>(c.text.size() >> 20));
  }
}

// A request over the simulated window system, with Edit controls that only
// count what they receive, as the host keeps the texts in its own process.
std::size_t g_received[2];
LRESULT CALLBACK CountingEdit0(HWND, UINT msg, WPARAM, LPARAM l) {
  if (msg == WM_SETTEXT) g_received[0] = l ? std::u16string_view(reinterpret_cast<const char16_t*>(l)).size() : 0;
  return 1;
}
LRESULT CALLBACK CountingEdit1(HWND, UINT msg, WPARAM, LPARAM l) {
  if (msg == WM_SETTEXT) g_received[1] = l ? std::u16string_view(reinterpret_cast<const char16_t*>(l)).size() : 0;
  return 1;
}

void Request(const std::string& payload) {
  Csvdata = Builtin_table();
  Cnfdata = Ruby_config();
  const sim_host::Host host = sim_host::MakeHost(2);
  SetWindowLongPtrW(host.edits[0], GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CountingEdit0));
  SetWindowLongPtrW(host.edits[1], GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CountingEdit1));
  hwnd2.store(host.main);
  COPYDATASTRUCT cds{0, static_cast<DWORD>(payload.size()), const_cast<char*>(payload.data())};
  g_received[0] = g_received[1] = 99;
  ipcdata(&cds);
}

TEST(Hostile, RequestsThatAreLongOrBroken) {
  // 今日は良い天気です。 and CR LF in Shift_JIS.
  const std::string sentence = "\x8d\xa1\x93\xfa\x82\xcd\x97\xc7\x82\xa2\x93\x56\x8b\x43\x82\xc5\x82\xb7\x81\x42\r\n";
  // Ruby markup around nearly every word makes each text about four UTF-16
  // units (eight bytes) per payload byte, and they are built one after the
  // other. The published bound, 64 MiB + 14 x payload, is for prose, whose
  // texts are about half as dense in readings. Here the first control's
  // text alone is 124 MiB in UTF-16, built beside the segmentation (51 MiB)
  // and the request text (24 MiB). Its parts are built at the same time,
  // each into blocks of its own (on its own thread, and so in its own
  // arena of the C library's allocator), and joined at the end, the blocks
  // given back as they are copied: at worst the text is held twice for a
  // moment. Both texts are made before either is sent, so that a request
  // that cannot be answered leaves both controls as they were: the
  // preview (about as large) is held meanwhile (measured: 442 MiB on two
  // cores). So this request is allowed 26 bytes per payload byte.
  ExpectWithin(InChild([&] {
                 Request(Repeat(sentence, 16 << 20));
                 EXPECT_GT(g_received[0], 60u << 20);
                 EXPECT_GT(g_received[1], g_received[0]);
               }),
               64 + 26 * 16);
  ExpectWithin(InChild([&] {
                 Request(std::string(1 << 20, '\0'));  // NULs: both texts go as null pointers
                 EXPECT_EQ(g_received[0], 0u);
                 EXPECT_EQ(g_received[1], 0u);
               }),
               64 + 10);
  ExpectWithin(InChild([&] {
                 const std::string broken = Repeat("\x81\xff\xa0\xfd\x80", 1 << 20);  // U+FFFD, U+FFFD, U+FFFD, U+0080
                 Request(broken);
                 EXPECT_EQ(g_received[0], broken.size() / 5 * 4);
               }),
               64 + 10);
}

TEST(Hostile, WordsFilesThatAreHugeOrBroken) {
  const Scratch scratch;
  // 100,000 different words: 語 and the number in a base-20 code of kanji.
  const std::string_view digits = "一二三四五六七八九十百千万円年月日時分秒";
  std::string many;
  for (int i = 0; i < 100000; ++i) {
    many += "語";
    for (int n = i; n > 0; n /= 20) many += digits.substr(static_cast<std::size_t>(n % 20) * 3, 3);
    many += "\tご\n";
  }
  struct Case {
    const char* what;
    std::string bytes;
    std::size_t words;  // taken
  };
  const Case cases[] = {
      {"100,000 words", many, 100000},
      {"a line of 1 MiB", std::string(1 << 20, 'x') + ",あ\n山田,やまだ\n", 1},
      {"a surface of 10,000 characters", Repeat("漢", 30000) + ",かん\n山田,やまだ\n", 1},
      {"NULs", std::string(1 << 20, '\0') + std::string("\n山\0田,やまだ\n山田,や\0まだ\n山田,やまだ", 53), 1},
      {"separators only", Repeat(",\t,\n", 1 << 20), 0},
  };
  // Compiling costs a few tens of MiB whatever the input.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectWithin(InChild([&] {
                   const Words_read read = Parse_words(c.bytes, "w.txt");
                   EXPECT_EQ(read.words.size(), c.words);
                   if (read.words.empty()) return;
                   User_dictionary dic;
                   std::string error;
                   EXPECT_TRUE(Compile_user_dictionary(read.words, System_dictionary_dir(), scratch.path("cache"), dic, error))
                       << error;
                 }),
                 64 + 32 * static_cast<long>((c.bytes.size() >> 20) + 1));
  }
}

TEST(Hostile, SettingsFilesThatAreHugeOrBroken) {
  const fs::path dir = Scratch_dir();
  struct Case {
    const char* what;
    std::string bytes;
    std::string kakko1;  // what Kakko1 comes out as
  };
  std::string doubling = "[kakko]\nKakko1 = %(k0)s\n";
  for (int i = 0; i < 40; ++i) doubling += "k" + std::to_string(i) + " = %(k" + std::to_string(i + 1) + ")s%(k" +
                                           std::to_string(i + 1) + ")s\n";
  doubling += "k40 = ab\n";
  std::string sections;
  for (int i = 0; i < 100000; ++i) sections += "[s" + std::to_string(i) + "]\nk = v\n";
  sections += "[kakko]\nKakko1 = (\n";
  const Case cases[] = {
      {"10 MiB of keys", Repeat("key = value ; comment\n", 10 << 20) + "[kakko]\nKakko1 = (\n", "("},
      {"100,000 sections", sections, "("},
      // The chain stops growing before 1 MiB; far too long for markup.
      {"a doubling reference chain", doubling, "<rt>"},
      {"a raw value that never closes", "[kakko]\nKakko1 = (\nKakko2 = \"\"\"open\n" + Repeat("x\n", 1 << 20),
       "<rt>"},
      // Markup that long would multiply every result: it keeps its default.
      {"a line of 1 MiB", "[kakko]\nKakko1 = " + std::string(1 << 20, 'x') + "\n", "<rt>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Spit(dir / "config.ini", c.bytes);
    ExpectWithin(InChild([&] {
                   const Cnfdata_read read = Read_cnfdata((dir / "config.ini").string());
                   EXPECT_EQ(read.config.Kakko1, c.kakko1);
                 }),
                 64 + 10 * static_cast<long>((c.bytes.size() >> 20) + 1));
  }
  fs::remove_all(dir);
}

}  // namespace
