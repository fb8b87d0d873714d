#pragma once
// EUC-JP, as Unix systems of old wrote Japanese, decoded to UTF-8 from the
// JIS X 0208 table that Shift_JIS uses too. Uses the standard library and
// the other files of text/ only.

#include <cstddef>
#include <string>
#include <string_view>

/// Decodes EUC-JP bytes to UTF-8 as the WHATWG Encoding Standard's EUC-JP
/// decoder does, except for JIS X 0212, which the table does not hold.
/// Never fails and never reads past `bytes`:
///  - 0x00-0x7F stand for themselves;
///  - a pair of bytes 0xA1-0xFE is a JIS X 0208 character (row and cell,
///    each + 0xA0), U+FFFD when the table has none there;
///  - 0x8E before 0xA1-0xDF is a half-width katakana;
///  - 0x8F and the two bytes 0xA1-0xFE after it (a JIS X 0212 character)
///    become one U+FFFD;
///  - any other byte, and a lead byte whose sequence is cut short by a
///    byte that cannot follow it or by the end of the input, becomes
///    U+FFFD on its own, and the next byte is read afresh.
std::string Eucjp_to_utf8(std::string_view bytes);

/// How much of `bytes`, which starts where a character starts,
/// Eucjp_to_utf8 decodes the same whatever bytes come after it: all of it
/// but a last sequence that more bytes may complete.
std::size_t Eucjp_complete_prefix(std::string_view bytes);
