// The request path in one process: the server's window procedure on this
// thread, a host on another, over the simulated window system.

#include <gtest/gtest.h>

#include <atomic>
#include <future>

#include "failing_new.h"
#include "fixture_table.h"
#include "hostlink/globals.h"
#include "hostlink/request.h"
#include "hostlink/utf16.h"
#include "sim_host.h"
#include "sub/analysis/jobs.h"
#include "sub/analysis/segmentation.h"
#include "sub/output/preview.h"
#include "sub/output/preview_filter.h"

namespace {

using namespace sim_host;

TEST(Utf16, ConvertsWithATerminatingZeroAndRefusesNul) {
  std::basic_string<WCHAR> out;
  ASSERT_TRUE(To_utf16("a漢𠮟", out));
  EXPECT_EQ(out, (std::basic_string<WCHAR>{u'a', u'漢', 0xD842, 0xDF9F}));
  EXPECT_EQ(out.c_str()[out.size()], 0);
  ASSERT_TRUE(To_utf16("x\xff", out));
  EXPECT_EQ(out, (std::basic_string<WCHAR>{u'x', 0xFFFD}));
  EXPECT_FALSE(To_utf16(std::string("a\0b", 3), out));
  ASSERT_TRUE(To_utf16("", out));
  EXPECT_TRUE(out.empty());
}

TEST(WideBuilder, PiecesMakeTheSameTextAsTheWhole) {
  // Pieces cut inside characters, around stray bytes and sequences left
  // open, across blocks, and one piece far longer than any reserve.
  std::string text;
  for (int i = 0; i < 60000; ++i) text += i % 7 == 0 ? "漢\xff字𠮟a\xe6\x97" : "かなカナ\r\n\xf0\x9f";
  text += "\xe6";  // open at the very end
  Wide whole;
  ASSERT_TRUE(To_utf16(text, whole));
  for (std::size_t step : {1u, 2u, 3u, 5u, 4096u, 100000u, 10000000u}) {
    Wide_builder builder(10);
    for (std::size_t i = 0; i < text.size(); i += step) {
      builder.Append(std::string_view(text).substr(i, step));
      // A block is reserved once and never outgrown.
      for (const Wide& block : builder.blocks) ASSERT_LE(block.size(), block.capacity());
    }
    const std::optional<Wide> built = builder.Finish();
    ASSERT_TRUE(built.has_value());
    EXPECT_TRUE(*built == whole) << "step " << step;
    EXPECT_EQ(built->c_str()[built->size()], 0);
  }
  Wide_builder with_nul(10);
  with_nul.Append("abc");
  with_nul.Append(std::string("d\0e", 3));
  with_nul.Append("f");
  EXPECT_FALSE(with_nul.Finish().has_value());
  EXPECT_TRUE(Wide_builder(0).Finish()->empty());
}

TEST(PreviewFilter, ALineBreakSplitBetweenPiecesIsOneBreak) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"a\r", "\nb"}, "a<br>b"},
      {{"a\r", "", "\nb"}, "a<br>b"},
      {{"a\r", "b"}, "a\rb"},
      {{"a\r"}, "a\r"},
      {{"\r\r", "\n"}, "\r<br>"},
      {{"\t", "\n"}, "&nbsp;&nbsp;&nbsp;&nbsp;<br>"},
  };
  for (const auto& [pieces, want] : cases) {
    Preview_filter filter;
    std::string out;
    for (const std::string& piece : pieces) filter.Feed(piece, out);
    filter.Finish(out);
    EXPECT_EQ(out, want);
  }
}

// A window class that records the text pointers of its WM_SETTEXT.
std::vector<std::pair<bool, std::u16string>> g_probe;  // (null pointer?, text)
LRESULT CALLBACK ProbeProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  if (msg == WM_SETTEXT) {
    const auto* text = reinterpret_cast<const WCHAR*>(l);
    g_probe.emplace_back(text == nullptr, text ? std::u16string(text) : u"");
  }
  return DefWindowProcW(hwnd, msg, w, l);
}

TEST(SendText, SendsNullForATextWithNul) {
  ASSERT_TRUE(RegisterWindowClass(u"probe", ProbeProc));
  const HWND probe = CreateWindowExW(0, u"probe", u"", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
  g_probe.clear();
  send_text(probe, "漢字");
  send_text(probe, std::string("a\0b", 3));
  send_text(probe, "");
  send_text(nullptr, "lost");
  ASSERT_EQ(g_probe.size(), 3u);
  EXPECT_EQ(g_probe[0], std::make_pair(false, std::u16string(u"漢字")));
  EXPECT_EQ(g_probe[1], std::make_pair(true, std::u16string()));
  EXPECT_EQ(g_probe[2], std::make_pair(false, std::u16string()));
  DestroyWindow(probe);
}

TEST(FindWindowExUtf8, EmptyNamesMatchAnyChild) {
  const Host host = MakeHost(2);
  const HWND label = CreateWindowExW(0, u"Edit", u"名前", WS_CHILD, 0, 0, 0, 0, host.main, nullptr, nullptr, nullptr);
  EXPECT_EQ(FindWindowExUtf8(host.main, nullptr, "Edit", ""), host.edits[0]);
  EXPECT_EQ(FindWindowExUtf8(host.main, host.edits[0], "Edit", ""), host.edits[1]);
  EXPECT_EQ(FindWindowExUtf8(host.main, host.edits[1], "Edit", ""), label);
  EXPECT_EQ(FindWindowExUtf8(host.main, nullptr, "Edit", "名前"), label);
  EXPECT_EQ(FindWindowExUtf8(host.main, nullptr, "", ""), host.edits[0]);
  EXPECT_EQ(FindWindowExUtf8(host.main, label, "Edit", ""), nullptr);
  EXPECT_EQ(FindWindowExUtf8(nullptr, nullptr, "hspwnd0", "Kanamiru"), host.main);
  DestroyWindow(host.main);
  EXPECT_FALSE(IsWindow(host.edits[0]));
}

// The server's window on this thread; requests come from a host thread.
class Requests : public testing::Test {
 protected:
  void SetUp() override {
    static const bool registered = RegisterWindowClass(u"go_main_test", wndProc);
    ASSERT_TRUE(registered);
    server = CreateWindowExW(0, u"go_main_test", u"go_main_test", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr,
                             nullptr);
    Csvdata = Fixture_table();
    Cnfdata = Config{"(", ")", "", ""};
  }
  void TearDown() override { DestroyWindow(server); }

  // Runs `host_side` on a thread of its own that owns a host with
  // `edits` Edit controls, while this thread serves messages.
  template <typename F>
  void WithHost(int edits, F host_side) {
    std::atomic<bool> finished{false};
    std::thread host_thread([&] {
      Host host = MakeHost(edits);
      hwnd2.store(host.main);
      host_side(host);
      DestroyWindow(host.main);
      finished = true;
      PostMessageW(server, WM_NULL, 0, 0);  // wake this thread's loop
    });
    MSG msg;
    while (!finished && GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
    host_thread.join();
  }

  HWND server = nullptr;
};

// Sits in front of the Edit controls' procedure and notes which control
// each WM_SETTEXT reached: 1 for the first control, 2 for the second.
WNDPROC g_edit_proc = nullptr;
HWND g_first_edit = nullptr;
std::vector<int> g_settext_order;
LRESULT CALLBACK OrderSpy(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  if (msg == WM_SETTEXT) g_settext_order.push_back(hwnd == g_first_edit ? 1 : 2);
  return CallWindowProcW(g_edit_proc, hwnd, msg, w, l);
}

TEST_F(Requests, KanjiGoesToBothControlsPreviewFirst) {
  WithHost(2, [&](Host& host) {
    g_first_edit = host.edits[0];
    for (const HWND edit : host.edits) {
      g_edit_proc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(OrderSpy)));
    }
    g_settext_order.clear();
    EXPECT_EQ(Request(server, "\x8A\xBF\x8E\x9A"), 0);  // DefWindowProcW's answer to WM_COPYDATA
    EXPECT_EQ(g_settext_order, (std::vector<int>{2, 1}));
    EXPECT_EQ(Text(host.edits[0]), "漢字(かんじ)");
    EXPECT_EQ(Text(host.edits[1]), html_preview("漢字", Csvdata));
    EXPECT_NE(Text(host.edits[1]).find("<ruby>漢字<rt>かんじ</rt></ruby>"), std::string::npos);
  });
}

TEST_F(Requests, ARequestThatRunsOutOfMemoryChangesNeitherControl) {
  // A request long enough to be done in parts, whose n-th allocation of
  // 16 KiB or more fails, for n from 0 until one goes through: wherever
  // memory runs out (decoding, analysis, the preview, the first control's
  // text, on the calling thread or another), both controls keep their
  // texts, standard error gets one line, and the next request is answered.
  std::string payload;
  for (int i = 0; payload.size() < kParallelMin + kParallelMin / 4; ++i) {
    payload += "\x8d\xa1\x93\xfa\x82\xcd\x97\xc7\x82\xa2\x93\x56\x8b\x43\x82\xc5\x82\xb7\x81\x42\r\n";  // 今日は良い天気です。
  }
  const std::string unanswered =
      "furigana-server: a request of " + std::to_string(payload.size()) + " bytes was not answered: out of memory\n";
  for (unsigned jobs : {1u, 4u}) {
    Set_jobs(jobs);
    WithHost(2, [&](Host& host) {
      failing_new::Spare_this_thread(true);
      g_first_edit = host.edits[0];
      for (const HWND edit : host.edits) {
        g_edit_proc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(OrderSpy)));
      }
      int failures = 0;
      // Every allocation among the first, then every few (there are about
      // a hundred on 4 threads).
      for (int skip = 0;; skip += 1 + skip / 8) {
        SetText(host.edits[0], u"first before");
        SetText(host.edits[1], u"second before");
        g_settext_order.clear();
        testing::internal::CaptureStderr();
        failing_new::Fail_one(16 * 1024, skip);
        Request(server, payload);
        const bool failed = failing_new::Stop();
        const std::string err = testing::internal::GetCapturedStderr();
        if (!failed) {
          // Past the last such allocation: the whole answer.
          EXPECT_EQ(err, "");
          EXPECT_EQ(g_settext_order, (std::vector<int>{2, 1}));
          // (The fixture's table knows no reading of 良.)
          EXPECT_EQ(Text(host.edits[0]).rfind("今日(きょう)は良(?)い天気(てんき)です。\r\n今日", 0), 0u);
          break;
        }
        ++failures;
        const std::string where = "jobs " + std::to_string(jobs) + ", allocation " + std::to_string(skip);
        EXPECT_EQ(err, unanswered) << where;
        EXPECT_TRUE(g_settext_order.empty()) << where;
        EXPECT_EQ(Text(host.edits[0]), "first before") << where;
        EXPECT_EQ(Text(host.edits[1]), "second before") << where;
        Request(server, "\x8A\xBF\x8E\x9A");
        EXPECT_EQ(g_settext_order, (std::vector<int>{2, 1})) << where;
        EXPECT_EQ(Text(host.edits[0]), "漢字(かんじ)") << where;
        EXPECT_EQ(Text(host.edits[1]), html_preview("漢字", Csvdata)) << where;
        if (HasFailure()) break;
      }
      EXPECT_GT(failures, 2) << "jobs " << jobs;
      failing_new::Spare_this_thread(false);
    });
  }
  Set_jobs(0);
}

TEST_F(Requests, ControlsThatHoldTextAreFoundAsWell) {
  // A window's text is its name: controls made with text, or filled by the
  // host, are still "Edit" controls of any name.
  WithHost(0, [&](Host& host) {
    for (const char16_t* initial : {u"最初", u"next"}) {
      host.edits.push_back(CreateWindowExW(0, u"Edit", initial, WS_CHILD, 0, 0, 0, 0, host.main, nullptr,
                                           nullptr, nullptr));
    }
    Request(server, "\x8A\xBF\x8E\x9A");
    EXPECT_EQ(Text(host.edits[0]), "漢字(かんじ)");
    EXPECT_EQ(Text(host.edits[1]), html_preview("漢字", Csvdata));
  });
}

TEST_F(Requests, TheImprovedModeReachesBothControls) {
  Readdata = Improved_reading();
  WithHost(2, [&](Host& host) {
    Request(server, "\x98\x62\x82\xb5\x88\xea\x90\x6c");  // 話し一人
    EXPECT_EQ(Text(host.edits[0]), "話(はな)し一人(ひとり)");
    EXPECT_EQ(Text(host.edits[1]), html_preview("話し一人", Csvdata, Readdata));
    EXPECT_NE(Text(host.edits[1]).find("<ruby>一人<rt>ひとり</rt></ruby>"), std::string::npos);
  });
  Readdata = Reading{};
}

TEST_F(Requests, ALongRequestIsTheSameOnAnyNumberOfThreads) {
  // 今日は良い天気です。 CR LF, and runs of letters that cut lines between
  // CR and LF, past the length from which requests are done in parts.
  std::string payload;
  for (int i = 0; payload.size() < kParallelMin * 2; ++i) {
    payload += "\x8d\xa1\x93\xfa\x82\xcd\x97\xc7\x82\xa2\x93\x56\x8b\x43\x82\xc5\x82\xb7\x81\x42\r\n";
    if (i % 7 == 0) payload += std::string(127, 'a') + "\r\n\t";
  }
  std::string first[2], second[2];
  for (unsigned jobs : {1u, 4u}) {
    Set_jobs(jobs);
    WithHost(2, [&](Host& host) {
      Request(server, payload);
      (jobs == 1 ? first : second)[0] = Text(host.edits[0]);
      (jobs == 1 ? first : second)[1] = Text(host.edits[1]);
    });
  }
  Set_jobs(0);
  EXPECT_GT(first[0].size(), payload.size());
  EXPECT_TRUE(first[0] == second[0]);
  EXPECT_TRUE(first[1] == second[1]);
}

TEST_F(Requests, LineBreaksStayInTheFirstControl) {
  WithHost(2, [&](Host& host) {
    Request(server, "a\r\n\tb");
    EXPECT_EQ(Text(host.edits[0]), "a\r\n\tb");
    EXPECT_EQ(Text(host.edits[1]), std::string(kPreviewHeader) + "a<br>&nbsp;&nbsp;&nbsp;&nbsp;b" +
                                        std::string(kPreviewFooter));
  });
}

TEST_F(Requests, EmptyPayloadGivesHeaderAndFooter) {
  WithHost(2, [&](Host& host) {
    SetText(host.edits[0], u"old");
    COPYDATASTRUCT cds{0, 0, nullptr};
    SendMessageW(server, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds));
    EXPECT_EQ(Text(host.edits[0]), "");
    EXPECT_EQ(Text(host.edits[1]).size(), 268u);
  });
}

TEST_F(Requests, ACountWithTheTerminatingNulSendsNullTexts) {
  WithHost(2, [&](Host& host) {
    SetText(host.edits[0], u"old one");
    SetText(host.edits[1], u"old two");
    const char payload[] = "\x8A\xBF\x8E\x9A";
    Request(server, std::string_view(payload, sizeof payload));
    // A null WM_SETTEXT empties a control.
    EXPECT_EQ(Text(host.edits[0]), "");
    EXPECT_EQ(Text(host.edits[1]), "");
  });
}

TEST_F(Requests, OneEditControlGetsTheAnnotationAndNoneGetsNothing) {
  WithHost(1, [&](Host& host) {
    Request(server, "\x8A\xBF\x8E\x9A");
    EXPECT_EQ(Text(host.edits[0]), "漢字(かんじ)");
    EXPECT_EQ(Text(host.main), "Kanamiru");
  });
  WithHost(0, [&](Host& host) {
    Request(server, "\x8A\xBF\x8E\x9A");
    EXPECT_EQ(Text(host.main), "Kanamiru");
  });
}

TEST_F(Requests, DwDataAndWParamChangeNothing) {
  WithHost(2, [&](Host& host) {
    Request(server, "\x8A\xBF\x8E\x9A", nullptr, 0);
    const std::string first = Text(host.edits[0]), second = Text(host.edits[1]);
    Request(server, "\x8A\xBF\x8E\x9A", host.main, 0xDEADBEEF);
    EXPECT_EQ(Text(host.edits[0]), first);
    EXPECT_EQ(Text(host.edits[1]), second);
  });
}

TEST_F(Requests, InvalidShiftJisAndPayloadsOverOneMebibyteArriveWhole) {
  WithHost(2, [&](Host& host) {
    Request(server, "a\xA0z\xFF");
    EXPECT_EQ(Text(host.edits[0]), "a\uFFFDz\uFFFD");
    std::string big;
    while (big.size() <= 1048576) big += "a b\r\n";
    big += "\x8A\xBF\x8E\x9A";
    Request(server, big);
    const std::string first = Text(host.edits[0]);
    EXPECT_EQ(first.size(), big.size() - 4 + std::string("漢字(かんじ)").size());
    EXPECT_EQ(first.substr(first.size() - 17), "漢字(かんじ)");
  });
}

TEST_F(Requests, OtherMessagesGoToDefWindowProcOnly) {
  WithHost(2, [&](Host& host) {
    SendMessageW(server, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(u"title"));
    EXPECT_EQ(Text(server), "title");
    EXPECT_EQ(Text(host.edits[0]), "");
    EXPECT_EQ(SendMessageW(server, WM_USER + 7, 1, 2), 0);
  });
}

}  // namespace
