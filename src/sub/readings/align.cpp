// Per-kanji sharing of a word's reading: each kanji of a mixed word takes
// the first of its table readings that occurs in what is left of the
// word's reading, with one devoicing step (がえ for かえ) as fallback.

#include <string_view>

#include "sub/readings/align.h"
#include "sub/readings/known.h"
#include "sub/readings/script.h"
#include "sub/readings/voicing.h"
#include "text/utf8.h"

namespace {

bool Occurs(std::string_view needle, std::string_view hay) {
  return utf8::FindChars(hay, needle) != std::string_view::npos;
}

// hay with the leftmost occurrence of needle deleted; an empty needle, or
// one that does not occur, leaves hay as it is.
std::string Remove(std::string_view hay, std::string_view needle) {
  std::string out(hay);
  if (needle.empty()) return out;
  const std::size_t at = utf8::FindChars(hay, needle);
  if (at != std::string_view::npos) out.erase(at, needle.size());
  return out;
}

// Chooses the reading of one kanji from its candidates and takes it out of
// the remaining reading; "?" (and the remaining reading untouched) when
// nothing fits.
std::string ChooseReading(const std::array<std::string_view, 8>& kyomi, std::string& remaining) {
  for (std::string_view candidate : kyomi) {
    std::string voiced;  // the candidate's voiced form, found by devoicing
    if (candidate.empty()) {
      const std::string features2 = ubunkai(remaining);
      if (features2 == remaining) return "?";
      std::string_view found;
      for (std::string_view other : kyomi) {
        if (other.empty()) break;
        if (Occurs(other, features2)) {
          found = other;
          break;
        }
      }
      if (found.empty()) continue;
      const std::string rest = Remove(features2, found);
      voiced = rest.empty() || !Occurs(rest, remaining) ? remaining : Remove(remaining, rest);
      candidate = voiced;
    }
    const std::size_t at = utf8::FindChars(remaining, candidate);
    if (at != std::string_view::npos) {
      std::string outkyomi(candidate);
      remaining.erase(at, candidate.size());
      return outkyomi;
    }
  }
  return "?";
}

}  // namespace

std::string ubunkai(std::string_view ina) {
  std::string out(ina);
  // The voiced kana in the table's order, each looked for in the whole text.
  for (const Voicing& v : kVoicings) {
    const std::size_t at = out.find(v.voiced);
    if (at != std::string::npos) {
      out.replace(at, v.voiced.size(), v.plain);
      return out;
    }
  }
  return out;
}

std::string mixed_token(std::string_view surface, const std::vector<std::string>& ptoken,
                        std::string features, const Config& Cnfdata, const Csvlist& csvlist,
                        const Reading& readmode) {
  std::string outtoken;
  std::size_t pos = 0;  // byte offset of the current character in surface
  for (const std::string& entry : ptoken) {
    const utf8::Char c = pos < surface.size() ? utf8::Decode(surface, pos) : utf8::Char{utf8::kInvalid, 0};
    if (c.code != utf8::kInvalid && IsKanji(c.code)) {
      const std::string_view seek = surface.substr(pos, c.length);
      const std::string outkyomi = ChooseReading(Csv_read_seek(csvlist, seek), features);
      if (Is_known(readmode, c.code)) {
        // Its reading is taken all the same, so that the next kanji get
        // theirs as without the reader's kanji.
        outtoken.append(seek);
      } else {
        outtoken.append(Cnfdata.Kugiri1).append(seek).append(Cnfdata.Kakko1);
        outtoken.append(outkyomi).append(Cnfdata.Kakko2).append(Cnfdata.Kugiri2);
      }
    } else {
      outtoken.append(entry);
    }
    pos += c.length;
  }
  return outtoken;
}
