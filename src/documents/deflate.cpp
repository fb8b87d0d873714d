/*
 * Computes the CRC-32 of the input in a first pass, then compresses it in a second, growing the
 * output as zlib fills it. Both passes feed zlib at most 1 GiB at a time.
 */
#include "documents/deflate.h"

#include <zlib.h>

#include <algorithm>
#include <new>

Deflated Deflate_raw(std::string_view bytes) {
  Deflated out;
  // zlib counts in uInt: a larger document goes in and comes out in parts.
  constexpr std::size_t kPart = std::size_t{1} << 30;
  uLong crc = crc32(0L, Z_NULL, 0);
  for (std::size_t at = 0; at < bytes.size();) {
    std::size_t n = std::min(kPart, bytes.size() - at);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data() + at), static_cast<uInt>(n));
    at += n;
  }
  out.crc = static_cast<std::uint32_t>(crc);

  z_stream z{};
  // -15: raw deflate with a 32 KiB window, which ZIP readers expect.
  constexpr int kLevel = 3;
  if (deflateInit2(&z, kLevel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) throw std::bad_alloc();
  // A first guess, capped for large input; the loop enlarges it when it is full.
  out.data.resize(std::min<std::size_t>(deflateBound(&z, static_cast<uLong>(std::min(bytes.size(), kPart))), kPart) +
                  64);
  std::size_t in_at = 0;
  std::size_t out_at = 0;
  int status = Z_OK;
  while (status != Z_STREAM_END) {
    if (z.avail_in == 0 && in_at < bytes.size()) {
      std::size_t n = std::min(kPart, bytes.size() - in_at);
      z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data() + in_at));
      z.avail_in = static_cast<uInt>(n);
      in_at += n;
    }
    // deflate needs room to make progress. A full buffer of 1000 bytes grows to 1564.
    if (out_at == out.data.size()) out.data.resize(out.data.size() + out.data.size() / 2 + 64);
    std::size_t room = std::min(kPart, out.data.size() - out_at);
    z.next_out = reinterpret_cast<Bytef*>(out.data.data() + out_at);
    z.avail_out = static_cast<uInt>(room);
    // Z_FINISH from the moment the last part is handed over, and on each call after that until the
    // stream ends. Empty input starts with it.
    status = deflate(&z, in_at == bytes.size() ? Z_FINISH : Z_NO_FLUSH);
    out_at += room - z.avail_out;
    if (status == Z_STREAM_ERROR) {
      deflateEnd(&z);
      throw std::bad_alloc();
    }
  }
  deflateEnd(&z);
  out.data.resize(out_at);
  out.data.shrink_to_fit();
  return out;
}
