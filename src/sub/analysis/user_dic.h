#pragma once
// The user's words as a MeCab user dictionary: their CSV source, and the
// compiled dictionary kept in the user's cache (user_dic.cpp). The words
// are put to use by Use_user_words (segmentation.h).

#include <cstddef>
#include <string>
#include <vector>

#include "sub/analysis/dictionary.h"
#include "sub/user_word.h"

// MeCab's dictionary compiler reads its source a line at a time into a
// buffer of this many bytes: a longer line ends its reading, and every
// word from there on would be lost.
inline constexpr std::size_t kMaxDictionaryLine = 8192;

struct User_csv {
  std::string csv;        // the lines, each ending in LF
  std::size_t lines = 0;  // words in it
  std::string report;     // "PATH:LINE: why" for each word left out
};

// The user's words as the lines of a MeCab dictionary source (CSV) for a
// dictionary of `kind`, each a proper noun with the word's reading and,
// after the dictionary's own features (IPADIC's nine, UniDic's 29),
// kUserWordMark (analyser.h), by which the analyser tells its tokens. A
// word whose line (LF included) would be kMaxDictionaryLine bytes or more
// is left out and reported.
User_csv User_dictionary_csv(const std::vector<User_word>& words, Dictionary_kind kind = Dictionary_kind::ipadic);

struct User_dictionary {
  std::string path;  // the compiled dictionary, in the cache folder
  bool from_cache = false;
  std::string report;  // words left out, as User_dictionary_csv reports them
};

// The compiled user dictionary of `words` for the system dictionary in
// `system_dir`: taken from `cache_dir` when it was compiled there before,
// its checksum is right and it is whole; compiled into it otherwise, by
// MeCab's compiler in a way that cannot end this process. A compile that
// fails, or leaves a dictionary that is not whole, is told in `error` and
// nothing of it stays in the cache. Stale temporary files and all but the
// few most recently used dictionaries are removed from `cache_dir`.
bool Compile_user_dictionary(const std::vector<User_word>& words, const std::string& system_dir,
                             const std::string& cache_dir, User_dictionary& out, std::string& error,
                             Dictionary_kind kind = Dictionary_kind::ipadic);
