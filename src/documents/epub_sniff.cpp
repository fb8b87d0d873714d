#include "documents/epub.h"

bool Looks_like_epub(std::string_view bytes) {
  // The local header of the first entry: signature, method at 8, name and
  // extra field lengths at 26 and 28, the name at 30, the data after them.
  if (bytes.size() < 30 || bytes.substr(0, 4) != std::string_view("PK\3\4", 4)) return false;
  auto u16 = [&](std::size_t at) {
    return static_cast<std::size_t>(static_cast<unsigned char>(bytes[at]) |
                                    static_cast<unsigned char>(bytes[at + 1]) << 8);
  };
  std::size_t name_length = u16(26);
  std::size_t extra_length = u16(28);
  if (u16(8) != 0 || bytes.substr(30, name_length) != "mimetype") return false;
  std::size_t data = 30 + name_length + extra_length;
  return bytes.size() >= data + kEpubMimetype.size() && bytes.substr(data, kEpubMimetype.size()) == kEpubMimetype;
}
