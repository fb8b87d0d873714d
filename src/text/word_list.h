#pragma once
// Lists of words held in one string, separated by single spaces, as the
// generated tables of readings hold them ("はし ばし").

#include <string_view>

// True when `test` holds for a word of `list`; the words are tried in
// order, and the first that passes ends the walk.
template <class Test>
bool Any_word(std::string_view list, Test test) {
  while (!list.empty()) {
    const std::size_t space = list.find(' ');
    if (test(list.substr(0, space))) return true;
    list.remove_prefix(space == std::string_view::npos ? list.size() : space + 1);
  }
  return false;
}

// True when `word` is one of the words of `list`.
inline bool Has_word(std::string_view list, std::string_view word) {
  return Any_word(list, [&](std::string_view w) { return w == word; });
}
