#pragma once
// A chapter compressed as a ZIP entry holds it: raw deflate, and its CRC.

#include <cstdint>
#include <string>
#include <string_view>

struct Deflated {
  std::string data;         // raw deflate (no zlib header), as a ZIP entry stores it
  std::uint32_t crc = 0;    // CRC-32 of the bytes before compression
};

// Compresses `bytes` at zlib's level 3: less than half the time of its
// default level (6) for chapters about a sixth larger, and a chapter of
// ruby is mostly readings that compress well either way. Throws
// std::bad_alloc when memory runs out.
Deflated Deflate_raw(std::string_view bytes);
