#include "hostlink/utf16.h"

#include <algorithm>

#include "text/utf8.h"

namespace {

// Units per full block: 32 MiB, which C libraries hand out as a mapping of
// its own that goes back to the system when freed.
constexpr std::size_t kBlock = std::size_t{16} << 20;
constexpr std::size_t kPending = 64 * 1024;  // UTF-8 bytes gathered before converting

// Converts the characters of utf8 that start before `stop` and returns
// where the next one starts.
std::size_t Convert(std::string_view utf8, std::size_t stop, Wide& out) {
  std::size_t i = 0;
  while (i < stop) {
    const utf8::Char c = utf8::Decode(utf8, i);
    const std::int32_t code = c.code == utf8::kInvalid ? 0xFFFD : c.code;
    if (code >= 0x10000) {
      out.push_back(static_cast<WCHAR>(0xD800 + ((code - 0x10000) >> 10)));
      out.push_back(static_cast<WCHAR>(0xDC00 + ((code - 0x10000) & 0x3FF)));
    } else {
      out.push_back(static_cast<WCHAR>(code));
    }
    i += c.length;
  }
  return i;
}

}  // namespace

bool To_utf16(std::string_view text, Wide& out) {
  out.clear();
  if (text.find('\0') != std::string_view::npos) return false;
  out.reserve(text.size());
  Convert(text, text.size(), out);
  return true;  // std::basic_string keeps a terminating zero behind its data
}

Wide_builder::Wide_builder(std::size_t expected)
    : next_block(std::min(std::max<std::size_t>(expected, 4096), kBlock)) {}

void Wide_builder::Append(std::string_view utf8) {
  if (has_nul) return;
  if (utf8.find('\0') != std::string_view::npos) {
    has_nul = true;
    blocks.clear();
    pending.clear();
    return;
  }
  pending.append(utf8);
  // kPending bytes at a time, which never make more than kPending units, so
  // that a block never grows past its reserve whatever a piece's length.
  std::size_t done = 0;
  while (pending.size() - done >= kPending) {
    if (blocks.empty() || blocks.back().size() + kPending > blocks.back().capacity()) {
      blocks.emplace_back().reserve(next_block + kPending);
      next_block = kBlock;
    }
    // Every character that starts three bytes before the slice's end is
    // complete in it; the rest goes with the next slice.
    done += Convert(std::string_view(pending).substr(done, kPending), kPending - 3, blocks.back());
  }
  pending.erase(0, done);
}

void Wide_builder::Close() {
  if (has_nul) return;
  if (blocks.empty() || blocks.back().size() + pending.size() > blocks.back().capacity()) {
    blocks.emplace_back().reserve(pending.size());
  }
  Convert(pending, pending.size(), blocks.back());
  pending.clear();
}

std::optional<Wide> Wide_builder::Finish() {
  std::vector<Wide_builder> one;
  one.push_back(std::move(*this));
  return Join_wide(one);
}

std::optional<Wide> Join_wide(std::vector<Wide_builder>& parts) {
  std::size_t total = 0, count = 0;
  for (Wide_builder& part : parts) {
    part.Close();
    if (part.has_nul) return std::nullopt;
    for (const Wide& block : part.blocks) total += block.size();
    count += part.blocks.size();
  }
  if (count == 1) {
    for (Wide_builder& part : parts) {
      if (!part.blocks.empty()) return std::move(part.blocks.front());
    }
  }
  Wide text;
  text.reserve(total);
  for (Wide_builder& part : parts) {
    for (Wide& block : part.blocks) {
      text.append(block);
      Wide().swap(block);  // give the block back before the next is copied
    }
    part.blocks.clear();
  }
  return text;
}
