#include "furigana/stream.h"

#include <cerrno>
#include <cstring>

#include "platform/stdio.h"
#include "sub/analysis/segmentation.h"
#include "text/sjis.h"

namespace {

// Bytes read at a time.
constexpr std::size_t kBlock = std::size_t{1} << 20;

bool Write(std::FILE* out, std::string_view bytes) {
  return std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() && std::fflush(out) == 0;
}

}  // namespace

std::size_t Complete_prefix(std::string_view pending, bool at_end) {
  if (at_end) return pending.size();
  const std::size_t lf = pending.rfind('\n');
  std::size_t done = lf == std::string_view::npos ? 0 : lf + 1;
  // Within the last line, a chunk whose window (kMaxChunk bytes, and the
  // character that starts at its end) lies wholly in what is here ends
  // where it would end in the whole text.
  while (done + kMaxChunk + 4 < pending.size()) done = Chunk_end(pending, done);
  return done;
}

std::size_t Complete_sjis(std::string_view raw, bool at_end) {
  return at_end ? raw.size() : Sjis_complete_prefix(raw);
}

bool Annotate_stream(std::FILE* out, bool shift_jis,
                     const std::function<std::string(std::string_view)>& annotate,
                     const std::function<void(std::string_view)>& first_block, std::string& error) {
  std::string raw;      // Shift_JIS not decoded yet
  std::string pending;  // UTF-8 not annotated yet
  std::string block(kBlock, '\0');
  bool first = true;
  for (bool at_end = false; !at_end;) {
    const long got = Read_stdin(block.data(), block.size());
    if (got < 0) {
      error = std::string("cannot read standard input: ") + std::strerror(errno);
      return false;
    }
    const std::size_t n = static_cast<std::size_t>(got);
    at_end = n == 0;
    if (first && n > 0) {
      first_block(std::string_view(block).substr(0, n));
      first = false;
    }
    if (shift_jis) {
      raw.append(block, 0, n);
      const std::size_t ready = Complete_sjis(raw, at_end);
      pending += Sjis_to_utf8(std::string_view(raw).substr(0, ready));
      raw.erase(0, ready);
    } else {
      pending.append(block, 0, n);
    }
    const std::size_t ready = Complete_prefix(pending, at_end);
    if (ready == 0) continue;
    if (!Write(out, annotate(std::string_view(pending).substr(0, ready)))) {
      error = std::string("cannot write the output: ") + std::strerror(errno);
      return false;
    }
    pending.erase(0, ready);
  }
  return true;
}
