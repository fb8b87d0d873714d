#pragma once
// The charset a document declares (a byte-order mark, the XML
// declaration's encoding, <meta charset> or <meta http-equiv
// content="...charset=...">; UTF-8 without any), the document read in
// it with the place of every character, and text written back in it.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class Charset { utf8, shift_jis, euc_jp };

struct Charset_found {
  Charset charset = Charset::utf8;
  std::string error;  // why the document cannot be read; empty when it can
};

Charset_found Document_charset(std::string_view document);

// A document in UTF-8, and for each of its bytes that starts a character
// (and its end) the offset of that character in the document as it came.
struct Decoded_document {
  std::string text;
  std::vector<std::size_t> source;  // empty for UTF-8, where the offsets are the same
};

Decoded_document Decode_document(std::string_view document, Charset charset);

// The offset in the document as it came of byte `at` of the decoded text.
inline std::size_t Source_offset(const Decoded_document& decoded, std::size_t at) {
  return decoded.source.empty() ? at : decoded.source[at];
}

// UTF-8 `text` in `charset`; nullopt when a character of it has no place
// there.
std::optional<std::string> Encode_in(std::string_view text, Charset charset);
