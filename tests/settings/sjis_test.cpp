// Shift_JIS decoding: hand-picked cases, every byte and byte pair against a
// plain statement of the decoding rules, and random input.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "text/sjis.h"

namespace {

using namespace std::string_literals;

// Strict UTF-8 to code points; nullopt for anything ill-formed (overlong
// forms, surrogates, beyond U+10FFFF, cut-off sequences).
std::optional<std::u32string> strict_utf8(const std::string& s) {
  std::u32string out;
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    int length = 0;
    char32_t c = 0;
    char32_t least = 0;
    if (b < 0x80) {
      length = 1, c = b;
    } else if ((b & 0xE0) == 0xC0) {
      length = 2, c = b & 0x1Fu, least = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
      length = 3, c = b & 0x0Fu, least = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
      length = 4, c = b & 0x07u, least = 0x10000;
    } else {
      return std::nullopt;
    }
    if (i + static_cast<std::size_t>(length) > s.size()) return std::nullopt;
    for (int k = 1; k < length; ++k) {
      const auto cont = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      if ((cont & 0xC0) != 0x80) return std::nullopt;
      c = (c << 6) | (cont & 0x3Fu);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    out += c;
    i += static_cast<std::size_t>(length);
  }
  return out;
}

std::string bytes(std::initializer_list<int> list) {
  std::string s;
  for (int b : list) s += static_cast<char>(b);
  return s;
}

TEST(settings_sjis, DecodesCases) {
  struct Case {
    const char* what;
    std::string in;
    std::u32string out;
  };
  const Case cases[] = {
      {"empty", "", U""},
      {"ASCII", "Kakko1 = <rt>", U"Kakko1 = <rt>"},
      {"0x5C is the backslash", "\x5C", U"\\"},
      {"0x7E is the tilde", "\x7E", U"~"},
      {"NUL and DEL", bytes({0x00, 0x7F}), U"\0\x7F"s},
      {"0x80 stands for itself", bytes({0x80}), U"\u0080"},
      {"half-width katakana", bytes({0xA1, 0xB1, 0xDF}), U"\uFF61\uFF71\uFF9F"},
      {"full-width space", bytes({0x81, 0x40}), U"\u3000"},
      {"corner bracket", bytes({0x81, 0x75}), U"「"},
      {"so ends in 0x5C", bytes({0x83, 0x5C}), U"ソ"},
      {"hiragana", bytes({0x82, 0xA0}), U"あ"},
      {"first kanji", bytes({0x88, 0x9F}), U"亜"},
      {"81 5F", bytes({0x81, 0x5F}), U"\uFF3C"},
      {"81 60", bytes({0x81, 0x60}), U"\uFF5E"},
      {"81 7C", bytes({0x81, 0x7C}), U"\uFF0D"},
      {"trail 0x80", bytes({0x81, 0x80}), U"÷"},
      {"trail 0xA0", bytes({0x81, 0xA0}), U"□"},
      {"a lead byte as trail", bytes({0x81, 0x81, 0x40}), U"＝@"},
      {"NEC row 13", bytes({0x87, 0x40, 0x87, 0x54, 0x87, 0x82, 0x87, 0x8A, 0x87, 0x7E}),
       U"①Ⅰ№㈱㍻"},
      {"NEC-selected IBM", bytes({0xED, 0x40, 0xEE, 0xEF, 0xEE, 0xFC}), U"纊ⅰ＂"},
      {"IBM extensions", bytes({0xFA, 0x40, 0xFA, 0x54, 0xFA, 0x55, 0xFC, 0x4B}), U"ⅰ￢￤黑"},
      {"last kanji of JIS X 0208", bytes({0xEA, 0xA4}), U"熙"},
      // What cannot be mapped.
      {"0xA0", bytes({0xA0, 0x41}), U"\uFFFDA"},
      {"0xFD 0xFE 0xFF", bytes({0xFD, 0xFE, 0xFF}), U"\uFFFD\uFFFD\uFFFD"},
      {"user-defined area, first", bytes({0xF0, 0x40, 0x41}), U"\uFFFDA"},
      {"user-defined area, last", bytes({0xF9, 0xFC}), U"\uFFFD"},
      {"unmapped pair", bytes({0x81, 0xAD, 0x41}), U"\uFFFDA"},
      {"unmapped pair, ASCII trail consumed", bytes({0x85, 0x41, 0x42}), U"\uFFFDB"},
      {"unmapped row 0xEF", bytes({0xEF, 0x40}), U"\uFFFD"},
      {"after the last kanji", bytes({0xEA, 0xA5}), U"\uFFFD"},
      {"lead before a digit", bytes({0x81, 0x30}), U"\uFFFD0"},
      {"lead before LF", bytes({0x88, 0x0A}), U"\uFFFD\n"},
      {"lead before NUL", bytes({0xFC, 0x00}), U"\uFFFD\0"s},
      {"lead before 0x7F", bytes({0x81, 0x7F}), U"\uFFFD\x7F"},
      {"lead before a lead at the end", bytes({0x81, 0x0A, 0x81}), U"\uFFFD\n\uFFFD"},
      {"lead before 0xFD", bytes({0x81, 0xFD, 0x41}), U"\uFFFDA"},
      {"lead before 0xFF", bytes({0xE0, 0xFF}), U"\uFFFD"},
      {"lead at the end", bytes({0x41, 0x81}), U"A\uFFFD"},
      {"last lead at the end", bytes({0xFC}), U"\uFFFD"},
  };
  for (const Case& c : cases) {
    const std::optional<std::u32string> got = strict_utf8(Sjis_to_utf8(c.in));
    ASSERT_TRUE(got) << c.what;
    EXPECT_EQ(*got, c.out) << c.what;
  }
}

TEST(settings_sjis, StopsAtTheEndOfItsInput) {
  // The byte after the view would complete the pair; it must not be read.
  const std::string buffer = bytes({0x41, 0x81, 0x40});
  EXPECT_EQ(Sjis_to_utf8(std::string_view(buffer).substr(0, 2)), "A\xEF\xBF\xBD");
}

// The jis0208 index, read afresh from the text the table was generated from.
const std::map<int, char32_t>& jis0208_index() {
  static const std::map<int, char32_t> index = [] {
    std::map<int, char32_t> map;
    std::ifstream f(SETTINGS_TEST_JIS0208_INDEX);
    int pointer = 0;
    std::string code;
    while (f >> pointer >> code) map[pointer] = static_cast<char32_t>(std::stoul(code, nullptr, 16));
    return map;
  }();
  return index;
}

// The decoding rules stated plainly, one step at a time.
std::u32string reference_decode(const std::string& in) {
  const auto& index = jis0208_index();
  std::u32string out;
  std::size_t i = 0;
  while (i < in.size()) {
    const int b = static_cast<unsigned char>(in[i]);
    const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    if (b <= 0x80) {
      out += static_cast<char32_t>(b);
      i += 1;
    } else if (b >= 0xA1 && b <= 0xDF) {
      out += static_cast<char32_t>(0xFF61 + (b - 0xA1));
      i += 1;
    } else if (!lead) {
      out += U'\uFFFD';
      i += 1;
    } else if (i + 1 == in.size()) {
      out += U'\uFFFD';
      i += 1;
    } else {
      const int t = static_cast<unsigned char>(in[i + 1]);
      if (t < 0x40 || t == 0x7F) {
        out += U'\uFFFD';
        i += 1;
      } else if (t >= 0xFD) {
        out += U'\uFFFD';
        i += 2;
      } else {
        const int row = b < 0xA0 ? b - 0x81 : b - 0xC1;
        const int cell = t < 0x7F ? t - 0x40 : t - 0x41;
        const auto found = index.find(row * 188 + cell);
        const bool user_defined = b >= 0xF0 && b <= 0xF9;
        out += found == index.end() || user_defined ? U'\uFFFD' : found->second;
        i += 2;
      }
    }
  }
  return out;
}

TEST(settings_sjis, EveryByteAndPairFollowsTheRules) {
  ASSERT_EQ(jis0208_index().size(), 7724u) << "cannot read " << SETTINGS_TEST_JIS0208_INDEX;
  int mapped_pairs = 0;
  for (int b = 0; b < 256; ++b) {
    for (const std::string& in : {bytes({b}), bytes({b, 0x41}), bytes({0x41, b})}) {
      EXPECT_EQ(strict_utf8(Sjis_to_utf8(in)), reference_decode(in)) << std::hex << b;
    }
    for (int t = 0; t < 256; ++t) {
      const std::string in = bytes({b, t});
      const std::optional<std::u32string> got = strict_utf8(Sjis_to_utf8(in));
      const std::u32string want = reference_decode(in);
      ASSERT_EQ(got, want) << std::hex << b << " " << t;
      if (want.size() == 1 && want[0] != U'\uFFFD' && b >= 0x81) ++mapped_pairs;
    }
  }
  // Every index entry but the user-defined area (it has none) is reachable.
  EXPECT_EQ(mapped_pairs, 7724);
}

TEST(settings_sjis, RandomBytesGiveValidUtf8) {
  std::mt19937 random(20240417);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<int> length(0, 64);
  for (int round = 0; round < 20000; ++round) {
    std::string in;
    const int n = length(random);
    for (int k = 0; k < n; ++k) in += static_cast<char>(byte(random));
    const std::string out = Sjis_to_utf8(in);
    const std::optional<std::u32string> chars = strict_utf8(out);
    ASSERT_TRUE(chars) << "round " << round;
    // Each character comes from one or two bytes.
    EXPECT_LE(chars->size(), in.size());
    EXPECT_GE(chars->size() * 2, in.size());
  }
}

TEST(settings_sjis, ACompletePrefixHoldsBackOnlyACutPair) {
  const struct {
    std::string in;
    std::size_t complete;
  } cases[] = {
      {"", 0},
      {"a", 1},
      {bytes({0x8A}), 0},                    // a lead byte alone: its pair may follow
      {bytes({0x8A, 0xBF, 0x8E}), 2},        // 漢, then a cut pair
      {bytes({0x8A, 0xBF, 0x8E, 0x9A}), 4},  // 漢字
      {bytes({0x8A, 0x8A, 0x8A}), 2},        // a pair whose second byte is a lead byte, then a cut pair
      {bytes({0x8A, 0x0A, 0x8A}), 2},        // a lead byte before LF stands alone
      {bytes({0x8A, 0x7F, 0x8A}), 2},        // ... and before 0x7F
      {bytes({0x8A, 0xFD, 0x8A}), 2},        // 0xFD is taken with the lead byte
      {bytes({0xA0, 0xFF, 0xB1, 0x80}), 4},  // bytes that start nothing, half-width kana, 0x80
      {bytes({0xFC, 0x40, 0xE0}), 2},
  };
  for (const auto& c : cases) EXPECT_EQ(Sjis_complete_prefix(c.in), c.complete) << ::testing::PrintToString(c.in);
}

TEST(settings_sjis, DecodingInPiecesCutAnywhereIsDecodingTheWhole) {
  // Input arriving in pieces cut at random places, each decoded as far as
  // it is complete, as a pipe is: the same bytes as the whole decoded at
  // once, with never more than one byte held back. The bytes lean to the
  // ones whose pairing matters: lead bytes, and what a lead byte does or
  // does not pair with.
  const std::vector<int> kinds = {0x0A, 0x3F, 0x40, 0x41, 0x7E, 0x7F, 0x80, 0x81, 0x8A, 0x9F, 0xA0, 0xA1,
                                  0xBF, 0xDF, 0xE0, 0xEF, 0xF0, 0xFC, 0xFD, 0xFF};
  std::mt19937 random(20250101);
  std::uniform_int_distribution<int> any(0, 255);
  std::uniform_int_distribution<std::size_t> kind(0, kinds.size() - 1);
  std::uniform_int_distribution<int> length(0, 300);
  std::uniform_int_distribution<std::size_t> piece(0, 9);
  for (int round = 0; round < 5000; ++round) {
    std::string whole;
    for (int k = length(random); k > 0; --k) {
      whole += static_cast<char>(random() % 2 ? any(random) : kinds[kind(random)]);
    }
    std::string held, decoded;
    for (std::size_t at = 0; at < whole.size();) {
      const std::size_t n = std::min(piece(random), whole.size() - at);
      held.append(whole, at, n);
      at += n;
      const std::size_t complete = Sjis_complete_prefix(held);
      decoded += Sjis_to_utf8(std::string_view(held).substr(0, complete));
      held.erase(0, complete);
      ASSERT_LE(held.size(), 1u) << "round " << round;
    }
    decoded += Sjis_to_utf8(held);
    ASSERT_EQ(decoded, Sjis_to_utf8(whole)) << "round " << round << ": " << ::testing::PrintToString(whole);
  }
}

TEST(settings_sjis, EncodesAsciiOnly) {
  EXPECT_EQ(Ascii_to_sjis("[kakko]\nKakko1 =<rt>\n"), "[kakko]\nKakko1 =<rt>\n");
  EXPECT_EQ(Ascii_to_sjis(std::string("\0\x7F", 2)), std::string("\0\x7F", 2));
  EXPECT_EQ(Ascii_to_sjis("「"), std::nullopt);
  EXPECT_EQ(Ascii_to_sjis("\x80"), std::nullopt);
}

}  // namespace
