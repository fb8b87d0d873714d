#pragma once
// The MeCab adapter, private to the engine: one dictionary for the process,
// prepared on first use; a cheap tagger and lattice per annotation call.
// Nothing of MeCab's memory leaves a call of Analyse_chunk except through
// its tokens, whose views end with the next call.

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <mecab.h>

#include "sub/kana/segmentation.h"

// Directories searched for the dictionary: beside the executable first,
// then Debian's location.
std::vector<std::string> Dictionary_dirs();

// The first of Dictionary_dirs() that holds the dictionary's files; empty
// when none does.
std::string System_dictionary_dir();

// Has the dictionary load the compiled user dictionary at `path` with the
// system one; false when the dictionary is loaded already.
bool Set_user_dictionary(const std::string& path);

// MeCab's dictionary compiler reads its source a line at a time into a
// buffer of this many bytes: a longer line ends its reading, and every
// word from there on would be lost.
inline constexpr std::size_t kMaxDictionaryLine = 8192;

struct User_csv {
  std::string csv;        // the lines, each ending in LF
  std::size_t lines = 0;  // words in it
  std::string report;     // "PATH:LINE: why" for each word left out
};

// The user's words as the lines of a MeCab dictionary source (CSV), each a
// proper noun with the word's reading. A word whose line (LF included)
// would be kMaxDictionaryLine bytes or more is left out and reported.
User_csv User_dictionary_csv(const std::vector<User_word>& words);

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
                             const std::string& cache_dir, User_dictionary& out, std::string& error);

// What the analyser says a token is, as far as the improved readings ask.
enum class Token_kind : unsigned char { other, number, counter };

struct Token {
  std::string_view surface;  // a piece of the analysed text, never empty
  std::string_view reading;  // katakana reading; empty when there is none
  Token_kind kind = Token_kind::other;
};

// The per-call analyser instance.
struct Analyser {
  std::unique_ptr<MeCab::Tagger> tagger;
  std::unique_ptr<MeCab::Lattice> lattice;
  std::deque<std::string> unquoted;  // readings that MeCab wrote quoted, and readings made by Improve_tokens
  std::string sentence;              // the chunk, ended by a NUL, as MeCab reads it
};

// A fresh instance over the shared dictionary; empty pointers when the
// dictionary is not ready, which the first such call reports on standard
// error.
Analyser Make_analyser();

// Tokens of one chunk, whose surfaces join to exactly the chunk. Runs of
// bytes that MeCab skips (blanks) become tokens without a reading. The
// views stay valid until the next call with the same instance.
void Analyse_chunk(Analyser& t, std::string_view chunk, std::vector<Token>& tokens);

// The improved mode's changes to the tokens of one chunk: a number and its
// counter read as Japanese reads them (one token, or the counter alone
// after digits), and a kanji followed by 々 made one token read twice.
// New readings are kept in the instance until its next chunk.
void Improve_tokens(Analyser& t, std::vector<Token>& tokens);
