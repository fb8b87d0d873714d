#pragma once
// The MeCab adapter, private to the engine: the dictionaries of the process
// (IPADIC, UniDic or both, dictionary.h), prepared on first use; a cheap
// tagger and lattice per annotation call.
// Nothing of MeCab's memory leaves a call of Analyse_chunk except through
// its tokens, whose views end with the next call.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <mecab.h>

#include "sub/analysis/dictionary.h"
#include "sub/analysis/models.h"
#include "sub/analysis/segmentation.h"

// Directories searched for the dictionaries in use: beside the executable
// first, then Debian's location; or the folder named by path.
std::vector<std::string> Dictionary_dirs();

// The folder of the dictionary of `kind` that the analysis loads; empty
// when there is none.
std::string System_dictionary_dir(Dictionary_kind kind = Dictionary_kind::ipadic);

// Has the dictionary of `kind` load the compiled user dictionary at `path`
// with it; false when the dictionaries are loaded already.
bool Set_user_dictionary(Dictionary_kind kind, const std::string& path);

// What the analyser says a token is, as far as the readings ask: a number
// and a counter for the improved readings, and a word of the user's own
// (from the words files), whose reading is shown in every mode.
enum class Token_kind : unsigned char { other, number, counter, user_word };

// The last feature of the user's words in their dictionary (after
// IPADIC's nine, the reading last among them, or UniDic's 29): the
// analyser tells them by it.
inline constexpr std::string_view kUserWordMark = "user_word";

// Fields of a token's features whose ends the analyser finds once, as it
// makes the token.
inline constexpr int kIndexedFields = 10;

struct Token {
  std::string_view surface;  // a piece of the analysed text, never empty
  std::string_view reading;  // katakana reading; empty when there is none
  Token_kind kind = Token_kind::other;
  std::string_view feature;  // the analyser's features (part of speech, ...); empty for tokens made here
  // Where fields 0 to kIndexedFields - 1 of `feature` end (the comma after
  // each, or the end; kNoField past the last), found for the features at
  // `fields_of`: a token whose features a rule replaced has them found
  // again on each read.
  const char* fields_of = nullptr;
  std::array<std::uint16_t, kIndexedFields> field_end{};
};

inline constexpr std::uint16_t kNoField = 0xFFFF;

// Whether `second` starts where `first` ends, nothing between them.
inline bool Adjacent(const Token& first, const Token& second) {
  return first.surface.data() + first.surface.size() == second.surface.data();
}

// The view that covers `first`, `last` and the tokens between them, all
// pieces of one chunk.
inline std::string_view Span(const Token& first, const Token& last) {
  return {first.surface.data(), static_cast<std::size_t>(last.surface.data() + last.surface.size() -
                                                         first.surface.data())};
}

// Field `index` of a feature string, split at commas (IPADIC's parts of
// speech, inflection and base form, fields 0 to 6, hold no quotes); empty
// when there are fewer fields.
std::string_view Feature_field(std::string_view feature, int index);

// How many times this thread has read a token's features (Feature_field):
// the readings' work, counted in steps rather than time. A rule that walks
// a clause from each of its words reads the clause again for each one; the
// fuzz target of the readings holds this count to a budget per token.
std::uint64_t Feature_reads();

// Finds where the first fields of the token's features end (the improved
// readings do it for every token of a chunk before their rules read them).
void Index_fields(Token& token);

// Field `index` of a token's features, as Feature_field gives it, without
// reading them again from their start.
std::string_view Token_field(const Token& token, int index);

// The per-call analyser instance.
struct Analyser {
  Dictionary_kind kind = Dictionary_kind::ipadic;
  std::unique_ptr<MeCab::Tagger> tagger;
  std::unique_ptr<MeCab::Lattice> lattice;
  // Readings that MeCab wrote quoted, readings made by Improve_tokens, and
  // UniDic's features in IPADIC's shape.
  std::deque<std::string> unquoted;
  std::string sentence;              // the chunk, ended by a NUL, as MeCab reads it
  // The offset in the chunk of each byte of `sentence` and of its end,
  // where a kanji read in another form changed its length; empty when
  // the offsets are the same.
  std::vector<std::size_t> text_offsets;
};

// The dictionaries of an annotator of its own (models.h): MeCab's model
// of each kind it loaded, by Dictionary_kind (IPADIC always, for the
// standard readings).
struct Dictionary_models {
  Dictionary_choice choice = Dictionary_choice::ipadic;
  std::unique_ptr<MeCab::Model> model[2];
  // Analysers over the models that a call is done with, by kind, for the
  // next call to take: a short text costs no new tagger and lattice. Taken
  // and given back under the lock, which no analysis holds; gone before
  // the models.
  mutable std::mutex pool_lock;
  mutable std::vector<Analyser> pool[2];
};

// A fresh instance over the shared dictionary of `kind` (one of those in
// use), or over `models` when given; empty pointers when the dictionaries
// are not ready, which the first such call reports on standard error.
Analyser Make_analyser(Dictionary_kind kind = Dictionary_kind::ipadic, const Dictionary_models* models = nullptr);

// An entry of the dictionary that the analyser looked up for a place of
// the chunk: its features and its cost as a word.
struct Dictionary_entry {
  std::string_view feature;  // valid until the next Analyse_chunk
  long cost;
};

// The dictionary's entries for exactly the characters of `tokens[i]`, one
// of the tokens of the last Analyse_chunk with `t` (the analyser's own
// choice among them included); none when `tokens` is not that chunk's.
std::vector<Dictionary_entry> Entries_of(Analyser& t, const std::vector<Token>& tokens, std::size_t i);

// Tokens of one chunk, whose surfaces join to exactly the chunk. Runs of
// bytes that MeCab skips (blanks) become tokens without a reading. The
// views stay valid until the next call with the same instance. With
// `common_forms`, MeCab reads each kanji that IPADIC lacks in the form it
// holds (variants.h: 剝 塡 頰 𠮟, the forms of the 2010 kanji list, as 剥
// 填 頬 叱; 髙 as 高, 鷗 as 鴎, 塚 U+FA10 as 塚); the tokens' surfaces stay
// the text's own, whatever the lengths of the two forms.
void Analyse_chunk(Analyser& t, std::string_view chunk, std::vector<Token>& tokens, bool common_forms = false);

// The tokens of the chunks of `text` from `from` to `to` (ends of chunks
// of the whole text), one call of `each` per chunk, in order, by an
// analyser of their own; in the improved mode changed by Improve_tokens.
// The tokens' views last until `each` returns.
void Each_chunk_tokens(std::string_view text, std::size_t from, std::size_t to, const Reading& readmode,
                       const std::function<void(const std::vector<Token>&)>& each);
