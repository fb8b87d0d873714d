#pragma once
// Words files as a user's own may be, for the command and the server
// alike: many.txt, 100,000 words (語〇 ... 語九九九九九, read digit by
// digit) with one broken line among them; long.txt, a reading of 5,000
// characters between two good words; adversarial.txt, one word whose
// reading can be cut in countless ways, none of which fits.

#include <filesystem>
#include <string>

#include "scratch.h"

namespace hostile_words {

inline std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

inline void Write(const std::filesystem::path& dir) {
  const std::string kanji[] = {"〇", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
  const std::string kana[] = {"あ", "い", "う", "え", "お", "か", "き", "く", "け", "こ"};
  std::string many;
  for (int i = 0; i < 100000; ++i) {
    if (i == 50000) many += "壊れた行\n";
    std::string surface = "語", reading;
    for (const char d : std::to_string(i)) {
      surface += kanji[d - '0'];
      reading += kana[d - '0'];
    }
    many += surface + "," + reading + "\n";
  }
  Spit(dir / "many.txt", many);
  Spit(dir / "long.txt", "山田,やまだ\n長," + Repeat("あ", 5000) + "\n田中,たなか\n");
  Spit(dir / "adversarial.txt", Repeat("漢あ", 20) + "漢う," + Repeat("あ", 63) + "\n");
}

// A text with words of many.txt and long.txt, and what it comes out as.
inline const std::string kText = "語〇と語九九九九九と語五〇〇〇〇、山田と田中。";
inline const std::string kTextSjis =
    "\x8c\xea\x81\x5a\x82\xc6\x8c\xea\x8b\xe3\x8b\xe3\x8b\xe3\x8b\xe3\x8b\xe3\x82\xc6\x8c\xea\x8c\xdc\x81\x5a\x81"
    "\x5a\x81\x5a\x81\x5a\x81\x41\x8e\x52\x93\x63\x82\xc6\x93\x63\x92\x86\x81\x42";
inline const std::string kTextAnnotated =
    "<ruby>語〇<rt>あ</rt></ruby>と<ruby>語九九九九九<rt>こここここ</rt></ruby>と<ruby>語五〇〇〇〇<rt>かああああ</rt>"
    "</ruby>、<ruby>山田<rt>やまだ</rt></ruby>と<ruby>田中<rt>たなか</rt></ruby>。";
// What is told of many.txt and long.txt.
inline const std::string kReport =
    "many.txt:50001: no tab or comma between the surface and the reading\n"
    "long.txt:2: the reading is longer than 256 characters\n";

// The adversarial word, and what it comes out as in either mode: its kana
// do not fit its reading (no う in it), so the whole reading goes over the
// whole word.
inline const std::string kAdversarial = Repeat("漢あ", 20) + "漢う";
inline const std::string kAdversarialSjis = Repeat("\x8a\xbf\x82\xa0", 20) + "\x8a\xbf\x82\xa4";
inline const std::string kAdversarialAnnotated = "<ruby>" + kAdversarial + "<rt>" + Repeat("あ", 63) + "</rt></ruby>";

}  // namespace hostile_words
