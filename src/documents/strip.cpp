#include "documents/strip.h"

#include "documents/block_ruby.h"

namespace {

// Skips `part` at `pos` when it is there.
bool Skip(std::string_view s, std::size_t& pos, std::string_view part) {
  if (s.substr(pos, part.size()) != part) return false;
  pos += part.size();
  return true;
}

// The bases of the inserted ruby element that starts at `pos` (at its
// opening tag), and where it ends; false when what starts there is not of
// the form the tool writes.
bool Read_inserted(std::string_view s, std::size_t pos, std::string& bases, std::size_t& end) {
  pos += kRubyOpen.size();
  bases.clear();
  bool any = false;
  while (true) {
    const std::size_t tag = s.find('<', pos);
    if (tag == std::string_view::npos || tag == pos) return false;  // every reading has a base
    bases.append(s.substr(pos, tag - pos));
    pos = tag;
    const bool parentheses = Skip(s, pos, "<rp>(</rp>");
    if (!Skip(s, pos, "<rt>")) return false;
    const std::size_t close = s.find('<', pos);
    if (close == std::string_view::npos || !Skip(s, (pos = close), "</rt>")) return false;
    if (parentheses && !Skip(s, pos, "<rp>)</rp>")) return false;
    any = true;
    if (Skip(s, pos, "</ruby>")) break;
  }
  end = pos;
  return any;
}

}  // namespace

std::string Strip_inserted_ruby(std::string_view document) {
  std::string out;
  out.reserve(document.size());
  std::size_t done = 0;
  std::string bases;
  for (std::size_t pos = document.find(kRubyOpen); pos != std::string_view::npos;
       pos = document.find(kRubyOpen, pos)) {
    std::size_t end = 0;
    if (!Read_inserted(document, pos, bases, end)) {
      pos += kRubyOpen.size();
      continue;
    }
    out.append(document.substr(done, pos - done)).append(bases);
    done = pos = end;
  }
  out.append(document.substr(done));
  return out;
}
