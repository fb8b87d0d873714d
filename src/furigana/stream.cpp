/*
 * Reads standard input in blocks and hands on annotated text while more may still come. Each block
 * joins a buffer of UTF-8, decoded first when it is in another encoding. Complete_prefix tells how
 * much of the buffer's front is settled; that front is annotated, delivered and erased, and the
 * rest waits for the next block.
 */
#include "furigana/stream.h"

#include <cerrno>
#include <cstring>

#include "platform/stdio.h"

namespace {

// Bytes read at a time.
constexpr std::size_t kBlock = std::size_t{1} << 20;

}  // namespace

std::size_t Complete_prefix(std::string_view pending, bool at_end, const Line_chunk_ends& chunk_ends) {
  if (at_end) return pending.size();
  const std::size_t lf = pending.rfind('\n');
  const std::size_t line = lf == std::string_view::npos ? 0 : lf + 1;
  // Within the last line, a chunk whose end is decided by what is here
  // ends where it would end in the whole text.
  std::size_t done = line;
  if (done + kChunkEndDecided >= pending.size()) return done;
  for (const std::size_t end : chunk_ends(pending.substr(line))) {
    // A chunk is taken only with more than kChunkEndDecided bytes from its start on. Were that
    // 100, with 250 bytes pending on one line and ends at 90, 180 and 250, the result would be
    // 180, since 180 + 100 reaches past 250.
    if (done + kChunkEndDecided >= pending.size()) break;
    done = line + end;
  }
  return done;
}

bool Annotate_stream(Encoding encoding, const std::function<std::string(std::string_view)>& annotate,
                     const Line_chunk_ends& chunk_ends, const std::function<void(std::string_view)>& first_block,
                     const std::function<bool(std::string&&, std::uint64_t)>& deliver, std::string& error) {
  std::string raw;      // bytes not decoded yet
  std::string pending;  // UTF-8 not annotated yet
  std::string block(kBlock, '\0');
  std::uint64_t read_so_far = 0;
  bool first = true;
  for (bool at_end = false; !at_end;) {
    const long got = Read_stdin(block.data(), block.size());
    if (got < 0) {
      error = std::string("cannot read standard input: ") + std::strerror(errno);
      return false;
    }
    const std::size_t n = static_cast<std::size_t>(got);
    read_so_far += n;
    // The empty read still runs the rest of the round, so that bytes held back in raw and pending
    // are annotated before the loop ends.
    at_end = n == 0;
    if (first && n > 0) {
      first_block(std::string_view(block).substr(0, n));
      first = false;
    }
    if (encoding != Encoding::utf8) {
      raw.append(block, 0, n);
      const std::size_t ready = Complete_encoded(raw, encoding, at_end);
      pending += Decode(std::string_view(raw).substr(0, ready), encoding);
      raw.erase(0, ready);
    } else {
      pending.append(block, 0, n);
    }
    const std::size_t ready = Complete_prefix(pending, at_end, chunk_ends);
    if (ready == 0) continue;
    if (!deliver(annotate(std::string_view(pending).substr(0, ready)), read_so_far)) return false;
    pending.erase(0, ready);
  }
  return true;
}
