#pragma once
// The config.ini that `-n` writes.

#include <string_view>

/// The default settings file as text: 45 lines, each ending in LF, 505
/// bytes of plain ASCII (so the same bytes in Shift_JIS). Besides the
/// server's markup in [kakko] and [kugiri] it holds the host's own
/// sections, which the server never reads.
std::string_view Default_ini();
