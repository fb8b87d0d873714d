// The annotation pass with any markup over any text, with the built-in
// reading table. The input is five fields split at its first four NUL
// bytes: Kakko1, Kakko2, Kugiri1, Kugiri2 and the text (with fewer NULs
// the missing markup is empty and the text is what follows the last one).
//
// Nothing of the text may be lost or changed: the output with every
// reading and every mark taken out equals the text. That can be read back
// only when the marks are unambiguous, so the markup is first cleaned: a
// mark keeps only ASCII bytes that occur neither in the text nor in an
// earlier mark, and never "?" (the reading of a word the dictionary does
// not know); readings are hiragana or "?". The pass runs on the marks as
// given too whenever cleaning changed them, for crashes and hangs only.
// Every input runs in both reading modes, standard and improved, and in
// the improved one with the kanji of grades 1 and 2 known.

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "check.h"
#include "sub/analysis/segmentation.h"
#include "sub/gcsv/open_csv.h"
#include "sub/output/gokana.h"
#include "sub/readings/known.h"

namespace {

const Csvlist& Table() {
  static const Csvlist table = [] {
    // Without the dictionary Gokana returns the text unchanged, and the
    // run would test nothing.
    const Dictionary_status& status = Prepare_dictionary();
    if (!status.ready) {
      std::fprintf(stderr, "gokana_fuzzer: %s\n", status.message.c_str());
      std::abort();
    }
    return Make_csvlist(Open_csv().rows);
  }();
  return table;
}

struct Split {
  std::array<std::string, 4> marks;
  std::string_view text;
};

Split Split_input(std::string_view bytes) {
  Split split;
  for (std::string& mark : split.marks) {
    const std::size_t nul = bytes.find('\0');
    if (nul == std::string_view::npos) break;
    mark = bytes.substr(0, nul);
    bytes.remove_prefix(nul + 1);
  }
  split.text = bytes;
  return split;
}

// Marks that the output can be read back with: ASCII, not "?", each byte
// in one mark only and in no byte of the text.
std::array<std::string, 4> Clean(const std::array<std::string, 4>& marks, std::string_view text) {
  std::array<bool, 256> taken{};
  for (const char c : text) taken[static_cast<std::uint8_t>(c)] = true;
  taken['?'] = true;
  std::array<std::string, 4> clean;
  for (std::size_t m = 0; m < 4; ++m) {
    for (const char c : marks[m]) {
      const auto b = static_cast<std::uint8_t>(c);
      if (b < 0x80 && b != 0 && !taken[b]) clean[m] += c;
    }
    for (const char c : clean[m]) taken[static_cast<std::uint8_t>(c)] = true;
  }
  return clean;
}

// The output with every reading and mark taken out. A byte of a mark can
// only come from that mark, so where one appears the whole mark must, and
// a Kakko1 must be followed by a reading and Kakko2.
std::string Strip(std::string_view out, const Config& c) {
  std::array<int, 256> mark_of{};  // 1 + index of the mark a byte belongs to
  const std::string_view marks[4] = {c.Kakko1, c.Kakko2, c.Kugiri1, c.Kugiri2};
  for (int m = 0; m < 4; ++m) {
    for (const char ch : marks[m]) mark_of[static_cast<std::uint8_t>(ch)] = m + 1;
  }
  std::string text;
  for (std::size_t i = 0; i < out.size();) {
    const int m = mark_of[static_cast<std::uint8_t>(out[i])] - 1;
    if (m < 0) {
      text += out[i++];
      continue;
    }
    FUZZ_CHECK(m != 1);  // a Kakko2 without its Kakko1
    FUZZ_CHECK(out.substr(i).starts_with(marks[m]));
    i += marks[m].size();
    if (m == 0) {
      const std::size_t close = out.find(c.Kakko2, i);
      FUZZ_CHECK(close != std::string_view::npos);
      for (std::size_t r = i; r < close; ++r) {
        FUZZ_CHECK(mark_of[static_cast<std::uint8_t>(out[r])] == 0);  // a reading holds no mark
      }
      i = close + c.Kakko2.size();
    }
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Csvlist& table = Table();
  const Split split = Split_input(Fuzz_bytes(data, size));
  const std::array<std::string, 4> clean = Clean(split.marks, split.text);
  const Config config{clean[0], clean[1], clean[2], clean[3]};

  // Both reading modes keep the text whole.
  static const Reading knowing = [] {
    Reading r = Improved_reading();
    r.Known = Known_kanji(2, {});
    return r;
  }();
  for (const Reading& readmode : {Reading{}, Improved_reading(), knowing}) {
    const std::string out = Gokana(config, split.text, table, readmode);
    if (!config.Kakko1.empty() && !config.Kakko2.empty()) {
      FUZZ_CHECK(Strip(out, config) == split.text);
    } else {
      // Without both reading marks the readings cannot be found again; the
      // text is still all there, in order, around them.
      std::size_t at = 0;
      for (const char c : split.text) {
        at = out.find(c, at);
        FUZZ_CHECK(at != std::string::npos);
        ++at;
      }
    }
  }

  if (clean != split.marks) {
    const Config given{split.marks[0], split.marks[1], split.marks[2], split.marks[3]};
    const std::string raw = Gokana(given, split.text, table);
    FUZZ_CHECK(raw.size() >= split.text.size());
  }
  return 0;
}
