#pragma once
// The command's encodings: what its input is read as (--encoding), what
// its output is written in (--output-encoding), and the hint for input
// that is not UTF-8.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

enum class Encoding { utf8, shift_jis, euc_jp };

/// The encoding by one of its common names, in any case: utf-8, utf8;
/// shift_jis, shift-jis, sjis, cp932, windows-31j, ms932; euc-jp, euc_jp,
/// eucjp. nullopt for anything else.
std::optional<Encoding> Parse_encoding(std::string_view name);

/// The names Parse_encoding takes, for a message.
inline constexpr std::string_view kInputEncodingNames =
    "utf-8, utf8, shift_jis, shift-jis, sjis, cp932, windows-31j, ms932, euc-jp, euc_jp, eucjp";

/// The output encoding by name: utf-8 or shift_jis under the names
/// Parse_encoding takes for them; nullopt for anything else (EUC-JP too).
std::optional<Encoding> Parse_output_encoding(std::string_view name);

/// `bytes` decoded to UTF-8: UTF-8 passes as it is.
std::string Decode(std::string_view bytes, Encoding encoding);

/// How much of `bytes` (which starts where a character starts) decodes
/// the same whatever comes after it; all of it at the end of the input.
std::size_t Complete_encoded(std::string_view bytes, Encoding encoding, bool at_end);

/// The line for standard error (with its LF) when the head of the input,
/// read as UTF-8, is not: it names the encoding the bytes decode as
/// cleanly, Shift_JIS or EUC-JP, or both; empty when the head is UTF-8
/// (a character cut by its end included) or decodes as neither.
std::string Encoding_hint(std::string_view head);

/// How many bytes of the input Encoding_hint is given.
inline constexpr std::size_t kHintHead = std::size_t{1} << 20;
