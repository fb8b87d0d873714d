#pragma once
// An index from the words of a built-in table (rows sorted by word, a word
// perhaps on several rows in a row) to the rows that hold each: a word no
// row holds costs one hash lookup instead of a binary search of string
// compares. Each table makes its own index once, on first use, from the
// rows compiled into the program; threads share it without locks.

#include <cstddef>
#include <span>
#include <string_view>
#include <unordered_map>
#include <utility>

template <class Row>
struct Word_index {
  std::span<const Row> rows;
  std::unordered_map<std::string_view, std::pair<std::size_t, std::size_t>> runs;  // word: [first, last)
};

template <class Row, class Word_of>
Word_index<Row> Make_word_index(std::span<const Row> rows, Word_of word_of) {
  Word_index<Row> index{rows, {}};
  index.runs.reserve(rows.size());
  for (std::size_t i = 0; i < rows.size();) {
    std::size_t end = i + 1;
    while (end < rows.size() && word_of(rows[end]) == word_of(rows[i])) ++end;
    index.runs.emplace(word_of(rows[i]), std::pair{i, end});
    i = end;
  }
  return index;
}

// The rows of `word`, in table order; none when no row holds it.
template <class Row>
std::span<const Row> Rows_of(const Word_index<Row>& index, std::string_view word) {
  const auto found = index.runs.find(word);
  if (found == index.runs.end()) return {};
  return index.rows.subspan(found->second.first, found->second.second - found->second.first);
}
