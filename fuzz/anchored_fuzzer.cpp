// The improved alignment of one word, Anchored_token, with the built-in
// table: a surface and a reading (hiragana, as the annotation pass gives
// it) split at the input's first NUL. An input that starts with "#" is
// coded instead: each byte after it is a character of a small alphabet of
// kanji whose table readings fit each other (乳 reads ち and ちち), kana
// and a stray byte, so that short inputs make long words whose reading can
// be cut countless ways.
//
// Checked: the search ends within its budget; the output with the markup
// taken out is the surface, byte for byte; the text outside the readings,
// folded to hiragana, with the readings in their places, is the reading;
// a reading is given to kanji only. With the kanji of grades 1 and 2 known
// the surface is still all there.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "check.h"
#include "sub/gcsv/open_csv.h"
#include "sub/readings/improved.h"
#include "sub/readings/known.h"
#include "sub/readings/script.h"
#include "text/utf8.h"

namespace {

const Csvlist& Table() {
  static const Csvlist table = Make_csvlist(Open_csv().rows);
  return table;
}

// Marks of control bytes, which the coded alphabet never holds; a raw
// input that holds them is checked for its budget only.
const Config kMarks{"\x02", "\x03", "\x01", "\x04"};

constexpr std::string_view kSurfaceAlphabet[] = {
    "乳", "漢", "日", "上", "一", "人", "々", "話", "食", "立", "剥", "父",
    "あ", "ち", "か", "う", "っ", "ア", "チ", "ー", "A", "\xFF",
};
constexpr std::string_view kReadingAlphabet[] = {
    "ち", "あ", "か", "ん", "い", "に", "ひ", "と", "は", "な", "た", "う", "っ", "じ", "\xFF",
};

template <std::size_t N>
std::string Decode_coded(std::string_view bytes, const std::string_view (&alphabet)[N]) {
  std::string out;
  for (const char c : bytes) out += alphabet[static_cast<std::uint8_t>(c) % N];
  return out;
}

struct Word {
  std::string surface;
  std::string reading;
};

Word Split_input(std::string_view bytes) {
  const bool coded = bytes.starts_with('#');
  if (coded) bytes.remove_prefix(1);
  const std::size_t nul = bytes.find('\0');
  const std::string_view surface = bytes.substr(0, nul);
  const std::string_view reading = nul == std::string_view::npos ? std::string_view() : bytes.substr(nul + 1);
  if (!coded) return {std::string(surface), std::string(reading)};
  return {Decode_coded(surface, kSurfaceAlphabet), Decode_coded(reading, kReadingAlphabet)};
}

bool Is_kanji_text(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const utf8::Char c = utf8::Decode(text, i);
    if (c.code == utf8::kInvalid || !IsKanji(c.code)) return false;
    i += c.length;
  }
  return !text.empty();
}

// The output read back: the surface (marks and readings taken out) and the
// reading (text outside the readings folded to hiragana, readings as they
// are). `kanji_only` is false when a reading sits on anything but kanji.
struct Read_back {
  std::string surface;
  std::string reading;
  bool kanji_only = true;
};

Read_back Read(std::string_view out) {
  Read_back back;
  std::string plain;
  const auto flush = [&] {
    back.reading += KatakanaToHiragana(plain);
    plain.clear();
  };
  for (std::size_t i = 0; i < out.size();) {
    if (out[i] != kMarks.Kugiri1[0]) {
      plain += out[i];
      back.surface += out[i++];
      continue;
    }
    flush();
    const std::size_t kakko1 = out.find(kMarks.Kakko1, i);
    FUZZ_CHECK(kakko1 != std::string_view::npos);
    const std::size_t kakko2 = out.find(kMarks.Kakko2, kakko1);
    FUZZ_CHECK(kakko2 != std::string_view::npos && kakko2 + 1 < out.size() && out[kakko2 + 1] == kMarks.Kugiri2[0]);
    const std::string_view base = out.substr(i + 1, kakko1 - i - 1);
    back.kanji_only = back.kanji_only && Is_kanji_text(base);
    back.surface += base;
    back.reading += out.substr(kakko1 + 1, kakko2 - kakko1 - 1);
    i = kakko2 + 2;
  }
  flush();
  return back;
}

bool Has_mark_byte(std::string_view text) { return text.find_first_of("\x01\x02\x03\x04") != std::string_view::npos; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Word word = Split_input(Fuzz_bytes(data, size));
  const bool readable = !Has_mark_byte(word.surface) && !Has_mark_byte(word.reading);

  Anchored_search search;
  const std::optional<std::string> out = Anchored_token(word.surface, word.reading, kMarks, Table(), {}, &search);
  FUZZ_CHECK(!search.over_budget && search.nodes <= search.budget);
  if (out && readable) {
    const Read_back back = Read(*out);
    FUZZ_CHECK(back.surface == word.surface);
    FUZZ_CHECK(back.reading == word.reading);
    FUZZ_CHECK(back.kanji_only);
  }

  static const Reading knowing = [] {
    Reading r = Improved_reading();
    r.Known = Known_kanji(2, {});
    return r;
  }();
  const std::optional<std::string> known = Anchored_token(word.surface, word.reading, kMarks, Table(), knowing, &search);
  FUZZ_CHECK(!search.over_budget);
  FUZZ_CHECK(known.has_value() == out.has_value());
  if (known && readable) FUZZ_CHECK(Read(*known).surface == word.surface);
  return 0;
}
