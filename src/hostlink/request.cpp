#include "hostlink/request.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <new>
#include <vector>

#include "hostlink/globals.h"
#include "hostlink/utf16.h"
#include "sub/analysis/jobs.h"
#include "sub/analysis/segmentation.h"
#include "sub/output/gokana.h"
#include "sub/output/preview.h"
#include "text/sjis.h"

namespace {

// A UTF-16 copy of name for a window search, or null for "any".
const WCHAR* SearchName(const std::string& name, Wide& storage) {
  if (name.empty() || !To_utf16(name, storage)) return nullptr;
  return storage.c_str();
}

// WM_SETTEXT with a text built beforehand; nothing stands for a text that
// holds a NUL, and goes as a null pointer.
void SendWide(HWND shwnd, const std::optional<Wide>& text) {
  SendMessageW(shwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text->c_str() : nullptr));
}

// A text made in parts, at the same time when there are several, each
// part into UTF-16 blocks of its own, all joined in order at the end.
std::optional<Wide> Build_parts(std::size_t parts, const std::function<void(std::size_t, Wide_builder&)>& make,
                                const std::function<std::size_t(std::size_t)>& expected) {
  std::vector<Wide_builder> made;
  made.reserve(parts);
  for (std::size_t k = 0; k < parts; ++k) made.emplace_back(expected(k));
  Run_tasks(parts, [&](std::size_t k) {
    make(k, made[k]);
    made[k].Close();
  });
  return Join_wide(made);
}

}  // namespace

HWND FindWindowExUtf8(HWND parent, HWND child, const std::string& className, const std::string& windowName) {
  Wide class_storage, name_storage;
  return FindWindowExW(parent, child, SearchName(className, class_storage), SearchName(windowName, name_storage));
}

void send_text(HWND shwnd, const std::string& str) {
  Wide text;
  SendWide(shwnd, To_utf16(str, text) ? std::optional<Wide>(std::move(text)) : std::nullopt);
}

namespace {

// Both texts of a request, built before either is sent.
struct Answer {
  std::optional<Wide> preview;    // for the second Edit control
  std::optional<Wide> annotated;  // for the first
};

Answer Answer_request(const COPYDATASTRUCT& cds) {
  // The payload is taken whole, however long, and decoded where it lies:
  // it stays valid while this runs. A null pointer with a non-zero count
  // stands for that many zero bytes.
  const std::string text =
      cds.lpData != nullptr || cds.cbData == 0
          ? Sjis_to_utf8(std::string_view(static_cast<const char*>(cds.lpData), cds.cbData))
          : Sjis_to_utf8(std::string(cds.cbData, '\0'));

  // One analysis serves both texts; each text is built in UTF-16 as it is
  // made. The parts of a long text are analysed and built at the same time.
  const Segmentation seg = Segment(text, Readdata);
  const std::size_t parts = seg.parts.size();
  const auto part_size = [&](std::size_t k) { return seg.parts[k].end - seg.parts[k].begin; };
  Answer answer;
  answer.preview = Build_parts(
      parts,
      [&](std::size_t k, Wide_builder& preview) {
        Preview_part(text, seg, k, Csvdata, [&](std::string_view piece) { preview.Append(piece); }, Readdata);
      },
      [&](std::size_t k) { return (k == 0 ? kPreviewHeader.size() : 0) + part_size(k) * 2; });
  answer.annotated = Build_parts(
      parts,
      [&](std::size_t k, Wide_builder& annotated) {
        Each_part_output(text, seg.parts[k], Cnfdata, Csvdata, [&](std::string_view piece) { annotated.Append(piece); },
                         Readdata);
      },
      [&](std::size_t k) { return part_size(k) * 2; });
  return answer;
}

// One line on standard error for a request that got no answer.
void Tell_unanswered(std::size_t bytes, const char* why) {
  std::fprintf(stderr, "furigana-server: a request of %zu bytes was not answered: %s\n", bytes, why);
  std::fflush(stderr);
}

}  // namespace

void ipcdata(const COPYDATASTRUCT* cds) {
  if (cds == nullptr) return;  // no request record: nothing to answer
  // Both texts are made before either is sent: a request that cannot be
  // answered (memory runs out, say) leaves both Edit controls as they
  // were, and the next request is served as usual.
  HWND s1hwnd = nullptr, s2hwnd = nullptr;
  Answer answer;
  try {
    answer = Answer_request(*cds);
    s1hwnd = FindWindowExUtf8(hwnd2.load(), nullptr, "Edit", "");
    s2hwnd = FindWindowExUtf8(hwnd2.load(), s1hwnd, "Edit", "");
  } catch (const std::bad_alloc&) {
    Tell_unanswered(cds->cbData, "out of memory");
    return;
  } catch (const std::exception& e) {
    Tell_unanswered(cds->cbData, e.what());
    return;
  } catch (...) {
    Tell_unanswered(cds->cbData, "an unknown error");
    return;
  }
  // The preview goes to the second control first.
  SendWide(s2hwnd, answer.preview);
  answer.preview.reset();
  SendWide(s1hwnd, answer.annotated);
}

LRESULT CALLBACK wndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_COPYDATA) ipcdata(reinterpret_cast<const COPYDATASTRUCT*>(lParam));
  if (msg == WM_CLOSE) std::_Exit(0);
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}
