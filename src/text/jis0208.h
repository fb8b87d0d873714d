#pragma once
// The JIS X 0208 table that Shift_JIS and EUC-JP share (the jis0208 index
// of the WHATWG Encoding Standard, in text/sjis_table.inc): a pointer is
// row * 94 + cell, both counted from 0, rows 89 to 92 being IBM's
// extensions and rows from 94 on Shift_JIS's own (lead bytes 0xF0-0xFC).

#include <cstddef>
#include <optional>

/// The code point at `pointer`, 0 when the table has none there.
char32_t Jis0208_code(std::size_t pointer);

/// The pointer the Shift_JIS encoder writes for `code`: the first that
/// holds it, outside rows 89 to 92 (the same characters as IBM's own rows
/// further on, which Windows writes); nullopt when none does.
std::optional<std::size_t> Jis0208_sjis_pointer(char32_t code);
