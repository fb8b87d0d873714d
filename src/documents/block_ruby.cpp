#include "documents/block_ruby.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "sub/config.h"
#include "sub/output/gokana.h"

namespace {

// Marks that text never holds (the block's own such bytes are read as
// blanks), so that the engine's output splits back into text and readings.
constexpr char kGroupOpen = '\x01';
constexpr char kReadingOpen = '\x02';
constexpr char kReadingClose = '\x03';
constexpr char kGroupClose = '\x04';

Config Marks() {
  return Config{std::string(1, kReadingOpen), std::string(1, kReadingClose), std::string(1, kGroupOpen),
                std::string(1, kGroupClose)};
}

bool Is_mark(char c) { return c >= kGroupOpen && c <= kGroupClose; }

bool Only_blanks(std::string_view text) {
  return text.find_first_not_of(" \t\n\r\f") == std::string_view::npos;
}

// A base [begin, end) of the joined text and its reading.
struct Pair {
  std::size_t begin;
  std::size_t end;
  std::string_view reading;  // in the engine's output
};

// The engine's output for `joined` read back: the groups of pairs.
std::vector<std::vector<Pair>> Read_groups(std::string_view output) {
  std::vector<std::vector<Pair>> groups;
  std::size_t pos = 0;  // in the joined text
  bool in_group = false;
  std::size_t base = 0;
  for (std::size_t i = 0; i < output.size(); ++i) {
    const char c = output[i];
    if (c == kGroupOpen) {
      groups.emplace_back();
      in_group = true;
      base = pos;
    } else if (c == kGroupClose) {
      in_group = false;
    } else if (c == kReadingOpen) {
      const std::size_t close = output.find(kReadingClose, i);
      const std::size_t end = close == std::string_view::npos ? output.size() : close;
      if (in_group && pos > base) groups.back().push_back({base, pos, output.substr(i + 1, end - i - 1)});
      base = pos;
      i = end;
    } else {
      ++pos;
    }
  }
  return groups;
}

struct Joined {
  std::string text;
  std::vector<std::size_t> starts;  // where each run starts in `text`
};

Joined Join(const Text_block& block) {
  Joined joined;
  for (const Text_run& run : block) {
    joined.starts.push_back(joined.text.size());
    joined.text.append(run.text);
  }
  for (char& c : joined.text) {
    if (Is_mark(c)) c = ' ';
  }
  return joined;
}

// The run that holds byte `pos` of the joined text.
std::size_t Run_at(const Joined& joined, std::size_t pos) {
  return static_cast<std::size_t>(std::upper_bound(joined.starts.begin(), joined.starts.end(), pos) -
                                  joined.starts.begin()) - 1;
}

// Where [begin, end) of the joined text lies in the document, when ruby
// may go around it there.
bool Place(const Text_block& block, const Joined& joined, std::size_t begin, std::size_t end, std::size_t& from,
           std::size_t& to) {
  if (begin >= end) return false;
  const std::size_t first = Run_at(joined, begin);
  const std::size_t last = Run_at(joined, end - 1);
  const Text_run& a = block[first];
  const Text_run& b = block[last];
  if (!a.writable || !b.writable || a.node != b.node) return false;
  if (!a.verbatim && begin != joined.starts[first]) return false;
  if (!b.verbatim && end != joined.starts[last] + b.text.size()) return false;
  from = a.verbatim ? a.source_begin + (begin - joined.starts[first]) : a.source_begin;
  to = b.verbatim ? b.source_begin + (end - joined.starts[last]) : b.source_end;
  return true;
}

// Adds an insert at `at` made of `parts`.
void Add(Inserts& out, std::size_t at, std::initializer_list<std::string_view> parts) {
  const std::size_t begin = out.text.size();
  for (const std::string_view part : parts) out.text.append(part);
  out.places.push_back({at, begin, out.text.size() - begin});
}

// A reading's markup, then `after`.
void Add_reading(Inserts& out, std::size_t at, std::string_view reading, bool parentheses, std::string_view after) {
  if (parentheses) {
    Add(out, at, {"<rp>(</rp><rt>", reading, "</rt><rp>)</rp>", after});
  } else {
    Add(out, at, {"<rt>", reading, "</rt>", after});
  }
}

}  // namespace

void Append_block_ruby(const Text_block& block, const Markup_settings& settings, Inserts& out) {
  // The blanks between a page's elements make blocks of their own: with no
  // run where a reading could go but blanks, the engine is not asked.
  bool any = false;
  for (const Text_run& run : block) any = any || (run.writable && !Only_blanks(run.text));
  if (!any) return;
  const Joined joined = Join(block);
  const std::string output = Gokana(Marks(), joined.text, *settings.csvlist, settings.reading);
  for (const std::vector<Pair>& group : Read_groups(output)) {
    if (group.empty()) continue;
    std::size_t from = 0;
    std::size_t to = 0;
    // The whole word in one node: one ruby element for all its readings.
    std::vector<std::size_t> ends;
    for (const Pair& pair : group) {
      std::size_t pair_from = 0;
      std::size_t pair_to = 0;
      if (Place(block, joined, pair.begin, pair.end, pair_from, pair_to)) ends.push_back(pair_to);
    }
    if (ends.size() == group.size() && Place(block, joined, group.front().begin, group.back().end, from, to)) {
      Add(out, from, {kRubyOpen});
      for (std::size_t k = 0; k < group.size(); ++k) {
        Add_reading(out, ends[k], group[k].reading, settings.parentheses, {});
      }
      Add(out, to, {"</ruby>"});
      continue;
    }
    for (const Pair& pair : group) {
      if (!Place(block, joined, pair.begin, pair.end, from, to)) continue;
      Add(out, from, {kRubyOpen});
      Add_reading(out, to, pair.reading, settings.parentheses, "</ruby>");
    }
  }
}
