#pragma once
// Shift_JIS, as the settings file and the host's requests carry it, decoded
// to UTF-8. Uses text/utf8.h and the standard library only.

#include <optional>
#include <string>
#include <string_view>

/// Decodes Shift_JIS bytes to UTF-8 as the WHATWG Encoding Standard's
/// Shift_JIS decoder does (the repertoire of Windows code page 932), except
/// that the user-defined area (lead bytes 0xF0 to 0xF9) and every pair that
/// maps to no character become one U+FFFD and consume both bytes. Never
/// fails and never reads past `bytes`:
///  - 0x00-0x7F and 0x80 stand for themselves (0x5C is the backslash);
///  - 0xA1-0xDF are half-width katakana; 0xA0 and 0xFD-0xFF become U+FFFD;
///  - a lead byte before a byte below 0x40, before 0x7F or at the end of the
///    input becomes U+FFFD on its own, and the next byte is read afresh;
///  - a lead byte before 0xFD-0xFF becomes U+FFFD with it.
std::string Sjis_to_utf8(std::string_view bytes);

/// How much of `bytes`, which starts where a character starts, Sjis_to_utf8
/// decodes the same whatever bytes come after it: all of it but a last
/// lead byte, whose pair may be cut. (Decoding that prefix and later the
/// rest with what follows gives the same as decoding all at once.)
std::size_t Sjis_complete_prefix(std::string_view bytes);

/// A text file the user wrote, in UTF-8: a UTF-8 byte-order mark is
/// skipped, bytes that are valid UTF-8 are taken as they are, others are
/// decoded as Shift_JIS.
std::string Utf8_or_sjis(std::string_view bytes);

/// Encodes UTF-8 text that is plain ASCII to Shift_JIS, where ASCII stands
/// for itself. Anything else is beyond what this encoder knows: nullopt.
std::optional<std::string> Ascii_to_sjis(std::string_view text);
