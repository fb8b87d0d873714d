// The request path over the simulated window system: the server's window
// procedure on this thread, a host with 0, 1 or 2 Edit controls on a
// thread of its own that sends WM_COPYDATA as the host does. Each control
// must then hold exactly what the request's text gives: the first the text
// annotated with the settings' markup, the second the HTML preview; both
// empty when the text holds a NUL (it cannot be sent as a string).
//
// Input: a fixed header, then the payload bytes.
//   byte 0      bits 0-1 Edit controls (0-2, 3 counts as 2); bits 2-3 the
//               count: the whole payload, fewer bytes, zero bytes, or a
//               null payload pointer with a count; bits 4-5 the markup;
//               bit 6 an unrelated message first; bit 7 no request but
//               the request path's UTF-16 builder (see below)
//   byte 1      how much the count falls short / the count with a null pointer
//   bytes 2-9   dwData           bytes 10-17  wParam
//   bytes 18-21 the padding between cbData and lpData
// The count never exceeds the payload: a sender cannot make Windows copy
// bytes it does not have.
//
// The request path converts its texts to UTF-16 piece by piece only past
// 64 KiB, which requests of a size that MeCab analyses quickly never
// reach. So with bit 7 the payload, taken as UTF-8 (stray bytes and all)
// and repeated past that size, goes to Wide_builder in pieces of sizes the
// payload gives; the result must be To_utf16 of the whole.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "check.h"
#include "hostlink/globals.h"
#include "hostlink/request.h"
#include "hostlink/utf16.h"
#include "platform/win32.h"
#include "sub/analysis/segmentation.h"
#include "sub/gcsv/open_csv.h"
#include "sub/output/gokana.h"
#include "sub/output/preview.h"
#include "tests/sim_host.h"
#include "text/sjis.h"

namespace {

constexpr std::size_t kHeader = 22;
// Past the 64 KiB of UTF-8 that the request path gathers before it
// converts a part to UTF-16.
constexpr std::size_t kLongPayload = 64 * 1024;

struct Request_shape {
  int edits = 0;
  int count_mode = 0;
  int markup = 0;
  bool other_message_first = false;
  bool long_payload = false;
  std::uint8_t count_byte = 0;
  ULONG_PTR dw_data = 0;
  WPARAM w_param = 0;
  std::uint8_t padding[4] = {};
};

Request_shape Read_header(std::string_view bytes) {
  std::uint8_t header[kHeader] = {};
  if (!bytes.empty()) std::memcpy(header, bytes.data(), std::min(bytes.size(), kHeader));
  Request_shape shape;
  shape.edits = std::min(header[0] & 3, 2);
  shape.count_mode = (header[0] >> 2) & 3;
  shape.markup = (header[0] >> 4) & 3;
  shape.other_message_first = (header[0] & 0x40) != 0;
  shape.long_payload = (header[0] & 0x80) != 0;
  shape.count_byte = header[1];
  std::uint64_t dw = 0, wp = 0;
  std::memcpy(&dw, header + 2, 8);
  std::memcpy(&wp, header + 10, 8);
  shape.dw_data = static_cast<ULONG_PTR>(dw);
  shape.w_param = static_cast<WPARAM>(wp);
  std::memcpy(shape.padding, header + 18, 4);
  return shape;
}

Config Markup(int choice) {
  switch (choice) {
    case 0:
      return Ruby_config();
    case 1:
      return Config{"(", ")", "", ""};
    case 2:
      return Config{"", "", "", ""};
    default:
      return Config{"\xE3\x80\x8A", "\xE3\x80\x8B", "|", "|"};  // 《 》
  }
}

// The server's window on the fuzzing thread, made once.
HWND Server_window() {
  static const HWND server = [] {
    FUZZ_CHECK(sim_host::RegisterWindowClass(u"go_main_fuzz", wndProc));
    const HWND hwnd = CreateWindowExW(0, u"go_main_fuzz", u"go_main_fuzz", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                      nullptr, nullptr);
    FUZZ_CHECK(hwnd != nullptr);
    const Dictionary_status& status = Prepare_dictionary();
    if (!status.ready) {
      std::fprintf(stderr, "ipcdata_fuzzer: %s\n", status.message.c_str());
      std::abort();
    }
    Csvdata = Make_csvlist(Open_csv().rows);
    return hwnd;
  }();
  return server;
}

std::u16string Text16(HWND hwnd) {
  const auto length = SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0);
  std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
  const auto copied = SendMessageW(hwnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(copied));
  return text;
}

// What a control holds after WM_SETTEXT with the text `str` from send_text.
std::u16string As_sent(const std::string& str) {
  std::basic_string<WCHAR> text;
  if (!To_utf16(str, text)) return {};  // a null text empties the control
  return std::u16string(text.begin(), text.end());
}

void Check_wide_builder(std::string_view payload) {
  if (payload.empty()) return;
  std::string text;
  while (text.size() <= kLongPayload) text.append(payload);
  text.append(payload.substr(0, payload.size() / 2));  // the end falls anywhere

  Wide_builder builder(payload.size());
  std::size_t piece = 0;
  for (std::size_t at = 0; at < text.size(); ++piece) {
    // Piece sizes from 1 to 4096 bytes, cycling through the payload.
    const auto b = static_cast<std::uint8_t>(payload[piece % payload.size()]);
    const std::size_t length = std::min<std::size_t>(text.size() - at, (std::size_t{b} << 4) + 1);
    builder.Append(std::string_view(text).substr(at, length));
    at += length;
  }
  const std::optional<Wide> built = builder.Finish();
  Wide whole;
  const bool converted = To_utf16(text, whole);
  FUZZ_CHECK(built.has_value() == converted);
  if (converted) FUZZ_CHECK(*built == whole);
}

struct Host_result {
  LRESULT answer = -1;
  LRESULT other_answer = 0;
  std::u16string edits[2];
  std::u16string title;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const HWND server = Server_window();
  const std::string_view bytes = Fuzz_bytes(data, size);
  const Request_shape shape = Read_header(bytes);
  const std::string_view payload = bytes.substr(std::min(bytes.size(), kHeader));
  if (shape.long_payload) {
    Check_wide_builder(payload);
    return 0;
  }
  Cnfdata = Markup(shape.markup);

  // The payload in a block of its own size, so that a read past it is one
  // that AddressSanitizer sees.
  const std::unique_ptr<char[]> block(new char[payload.size()]);
  if (!payload.empty()) std::memcpy(block.get(), payload.data(), payload.size());
  DWORD count = static_cast<DWORD>(payload.size());
  void* pointer = block.get();
  switch (shape.count_mode) {
    case 1:
      count -= std::min<DWORD>(count, shape.count_byte);
      break;
    case 2:
      count = 0;
      break;
    case 3:
      // No bytes behind the count: the handler must not read them.
      pointer = nullptr;
      count = shape.count_byte;
      break;
    default:
      break;
  }
  // The record as the sender lays it out, padding bytes included.
  alignas(COPYDATASTRUCT) unsigned char record[sizeof(COPYDATASTRUCT)];
  std::memset(record, 0, sizeof record);
  static_assert(offsetof(COPYDATASTRUCT, lpData) - offsetof(COPYDATASTRUCT, cbData) >= sizeof(DWORD));
  std::memcpy(record + offsetof(COPYDATASTRUCT, cbData) + sizeof(DWORD), shape.padding,
              std::min<std::size_t>(sizeof shape.padding,
                                    offsetof(COPYDATASTRUCT, lpData) - offsetof(COPYDATASTRUCT, cbData) - sizeof(DWORD)));
  auto* cds = reinterpret_cast<COPYDATASTRUCT*>(record);
  cds->dwData = shape.dw_data;
  cds->cbData = count;
  cds->lpData = pointer;

  Host_result result;
  std::atomic<bool> finished{false};
  std::thread host_thread([&] {
    FUZZ_CHECK(sim_host::RegisterHostClass());
    const HWND main = CreateWindowExW(0, u"hspwnd0", u"Kanamiru", WS_OVERLAPPEDWINDOW, 0, 0, 380, 280,
                                      nullptr, nullptr, nullptr, nullptr);
    HWND edits[2] = {};
    for (int i = 0; i < shape.edits; ++i) {
      edits[i] = CreateWindowExW(0, u"Edit", u"old", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, main, nullptr,
                                 nullptr, nullptr);
    }
    hwnd2.store(main);
    if (shape.other_message_first) {
      result.other_answer = SendMessageW(server, WM_USER + shape.count_byte, shape.w_param,
                                         static_cast<LPARAM>(shape.dw_data));
    }
    result.answer = SendMessageW(server, WM_COPYDATA, shape.w_param, reinterpret_cast<LPARAM>(cds));
    for (int i = 0; i < shape.edits; ++i) result.edits[i] = Text16(edits[i]);
    result.title = Text16(main);
    DestroyWindow(main);
    finished = true;
    PostMessageW(server, WM_NULL, 0, 0);  // wakes the loop below
  });
  MSG msg;
  while (!finished && GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
  host_thread.join();

  // DefWindowProcW's answers: the server adds none of its own.
  FUZZ_CHECK(result.answer == 0);
  FUZZ_CHECK(result.other_answer == 0);
  FUZZ_CHECK(result.title == u"Kanamiru");

  const std::string sjis = pointer != nullptr ? std::string(payload.substr(0, count)) : std::string(count, '\0');
  const std::string text = Sjis_to_utf8(sjis);
  if (shape.edits >= 1) FUZZ_CHECK(result.edits[0] == As_sent(Gokana(Cnfdata, text, Csvdata)));
  if (shape.edits >= 2) FUZZ_CHECK(result.edits[1] == As_sent(html_preview(text, Csvdata)));
  return 0;
}
