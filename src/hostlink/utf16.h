#pragma once
// Texts for Win32: UTF-16 with a terminating zero.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win32.h"

using Wide = std::basic_string<WCHAR>;

// UTF-8 to UTF-16. A byte that is no UTF-8 becomes U+FFFD. A text that
// holds a NUL character cannot be passed as a zero-terminated string: the
// result is then false.
bool To_utf16(std::string_view text, Wide& out);

// Builds a long UTF-16 text from UTF-8 pieces without holding the UTF-8
// whole, in one pass. The text grows in blocks, each reserved once and
// never outgrown, which Finish joins (a text of one block is handed over as
// it is): the joined text is reserved whole, then each block is copied in
// and given back before the next. So the address space briefly holds the
// text twice, while resident memory holds the text and one block, as long
// as the allocator touches no page of a reservation before it is written
// and returns a freed block to the system at once; glibc does both for
// blocks of 32 MiB, the size of a full block here.
struct Wide_builder {
  // `expected`: UTF-16 units the text will likely need, for its first block.
  explicit Wide_builder(std::size_t expected);
  void Append(std::string_view utf8);
  // The text; nothing when it holds a NUL character.
  std::optional<Wide> Finish();
  // Converts what is pending into the last block; the text is then the
  // blocks joined.
  void Close();

  std::size_t next_block;  // capacity of the next block
  std::vector<Wide> blocks;
  std::string pending;  // UTF-8 not converted yet
  bool has_nul = false;
};

// The texts of `parts` joined in order, each block given back once copied
// (a text of one block is handed over as it is); nothing when one of them
// holds a NUL character.
std::optional<Wide> Join_wide(std::vector<Wide_builder>& parts);
