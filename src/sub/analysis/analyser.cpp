// MeCab with IPADIC: loading the dictionary, cutting a text into chunks,
// and turning MeCab's nodes into tokens that cover the text exactly.

#include "sub/analysis/analyser.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "platform/exe_dir.h"
#include "platform/file_name.h"
#include "sub/analysis/unidic.h"
#include "sub/readings/both.h"
#include "sub/readings/improve_tokens.h"
#include "sub/readings/variants.h"
#include "text/utf8.h"

namespace {

// Shared by all threads; written once under the once_flag, then only read.
MeCab::Model* g_models[2] = {nullptr, nullptr};  // by Dictionary_kind
Dictionary_status g_status;
std::once_flag g_once;
std::atomic<bool> g_loading{false};  // the once_flag has been entered
Dictionary_setting g_setting;         // set before loading, if at all
std::string g_user_dictionary[2];    // by Dictionary_kind; set before loading, if at all

std::size_t Index(Dictionary_kind kind) { return kind == Dictionary_kind::ipadic ? 0 : 1; }

std::string NotFound(Dictionary_kind kind, const std::vector<std::string>& dirs) {
  std::string message = kind == Dictionary_kind::ipadic
                            ? std::string("no dictionary found; looked in")
                            : "UniDic is not installed (Debian's package " + std::string(Dictionary_package(kind)) +
                                  "; scripts/setup --unidic installs it); looked in";
  for (const std::string& dir : dirs) message += " " + dir;
  return message;
}

std::vector<Dictionary_kind> Kinds(Dictionary_choice choice) {
  switch (choice) {
    case Dictionary_choice::unidic:
      return {Dictionary_kind::unidic};
    case Dictionary_choice::both:
      return {Dictionary_kind::ipadic, Dictionary_kind::unidic};
    default:
      return {Dictionary_kind::ipadic};
  }
}

// The folders to look in for the dictionary of `kind`: the one named by
// path, or the installed ones.
std::vector<std::string> Dirs_of(Dictionary_kind kind, const Dictionary_setting& setting) {
  if (!setting.folder.empty() && Kinds(setting.choice).front() == kind) return {setting.folder};
  return Installed_dictionary_dirs(kind);
}

std::vector<std::string> Dirs_of(Dictionary_kind kind) { return Dirs_of(kind, g_setting); }

// The first of `dirs` that holds a dictionary of `kind`; empty when none
// does.
std::string First_dictionary_dir(Dictionary_kind kind, const std::vector<std::string>& dirs) {
  for (const std::string& dir : dirs) {
    if (Dictionary_kind_in(dir) == kind) return dir;
  }
  return {};
}

// The model of the dictionary of `kind` found first in `dirs`, with the
// compiled user dictionary `user` (empty: none); nullptr, and why in
// `message`, when there is none. User words that cannot be loaded are left
// out and told in `warning`.
MeCab::Model* Load_one(Dictionary_kind kind, const std::vector<std::string>& dirs, const std::string& user_dictionary,
                       std::string& message, std::string& warning) {
  const std::string dir = First_dictionary_dir(kind, dirs);
  if (dir.empty()) {
    message = NotFound(kind, dirs);
    return nullptr;
  }
  // An explicit resource file keeps every mecabrc of the system or the
  // user (and any user dictionary named there) out of the analysis.
  std::string dicrc = dir + "/dicrc";
  std::string arg0 = "mecab", d = "-d", r = "-r", u = "-u";
  std::string dicdir = dir, user = user_dictionary;
  char* argv[] = {arg0.data(), d.data(), dicdir.data(), r.data(), dicrc.data(), u.data(), user.data()};
  MeCab::Model* model = MeCab::createModel(user.empty() ? 5 : 7, argv);
  // Windows refuses to open a file for a moment while another process
  // renames it into place: the user's dictionary is tried again then.
  for (int again = 0; model == nullptr && !user.empty() && again < 3; ++again) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    model = MeCab::createModel(7, argv);
  }
  if (model == nullptr && !user.empty()) {
    // The user's words must never cost the readings of everything else.
    warning = "the words are not used: cannot load their dictionary " + user + ": " + MeCab::getLastError();
    model = MeCab::createModel(5, argv);
  }
  if (model == nullptr) message = "cannot load the dictionary in " + dir + ": " + MeCab::getLastError();
  return model;
}

void Load() {
  for (const Dictionary_kind kind : Kinds(g_setting.choice)) {
    const std::vector<std::string> dirs = Dirs_of(kind);
    g_status.tried.insert(g_status.tried.end(), dirs.begin(), dirs.end());
    std::string warning;
    g_models[Index(kind)] = Load_one(kind, dirs, g_user_dictionary[Index(kind)], g_status.message, warning);
    if (!warning.empty()) {
      std::fprintf(stderr, "furigana: %s\n", warning.c_str());
      std::fflush(stderr);
    }
    if (g_models[Index(kind)] == nullptr) return;
  }
  g_status.ready = true;
}

// True when a sentence end or a blank ends at text[end - 1], inside the
// chunk that starts at begin.
bool IsBlankEnd(std::string_view text, std::size_t begin, std::size_t end) {
  const char last = text[end - 1];
  if (last == '!' || last == '?' || last == ' ' || last == '\t') return true;
  if (end - begin < 3) return false;
  const std::string_view tail = text.substr(end - 3, 3);
  return tail == "。" || tail == "！" || tail == "？" || tail == "\u3000";
}

// The reading field (index 7) of a feature string, split as MeCab splits
// its CSV: fields separated by commas, blanks before a field skipped, a
// field that starts with a double quote runs to the closing quote, with a
// doubled quote standing for one.
std::string_view ReadingField(const char* feature, std::deque<std::string>& unquoted) {
  // Walks the NUL-ended feature string field by field; only the eighth
  // field is measured.
  const char* p = feature;
  for (int index = 0; *p != '\0'; ++index) {
    while (*p == ' ' || *p == '\t') ++p;
    if (*p == '"') {
      std::string value;
      for (++p; *p != '\0'; ++p) {
        if (*p == '"') {
          if (p[1] != '"') {
            ++p;
            break;
          }
          ++p;
        }
        value += *p;
      }
      while (*p != '\0' && *p != ',') ++p;
      if (index == 7) return value.empty() ? std::string_view() : unquoted.emplace_back(std::move(value));
    } else {
      const char* start = p;
      while (*p != '\0' && *p != ',') ++p;
      if (index == 7) return std::string_view(start, static_cast<std::size_t>(p - start));
    }
    if (*p == '\0') break;
    ++p;  // past the comma
  }
  return {};
}

// IPADIC's parts of speech of numbers and counters, and the user's words
// by the mark after their reading (IPADIC's own features end in kana or *).
Token_kind Kind(const char* feature) {
  const std::string_view f(feature);
  if (f.starts_with("名詞,数,")) return Token_kind::number;
  if (f.starts_with("名詞,接尾,助数詞,")) return Token_kind::counter;
  if (f.size() > kUserWordMark.size() && f.ends_with(kUserWordMark) &&
      f[f.size() - kUserWordMark.size() - 1] == ',') {
    return Token_kind::user_word;
  }
  return Token_kind::other;
}

bool Is_kanji_numeral(std::int32_t c) {
  switch (c) {
    case 0x4E00: case 0x4E8C: case 0x4E09: case 0x56DB: case 0x4E94: case 0x516D: case 0x4E03: case 0x516B:
    case 0x4E5D: case 0x5341: case 0x767E: case 0x5343: case 0x4E07: case 0x5104: case 0x5146:
      return true;
    default:
      return false;
  }
}

bool Is_skipped_blank(std::int32_t c) { return c == 0x20 || c == 0x09 || c == 0x0A || c == 0x0B || c == 0xD0; }

// A kanji of IPADIC's KANJI category that is no kanji numeral.
bool Is_ordinary_kanji(std::int32_t c) {
  if (Is_kanji_numeral(c)) return false;
  return (c >= 0x4E00 && c <= 0x9FA5) || (c >= 0x3400 && c <= 0x4DB5) || (c >= 0x2E80 && c <= 0x2EF3) ||
         (c >= 0x2F00 && c <= 0x2FD5) || c == 0x3005 || (c >= 0xF900 && c <= 0xFA2D) || (c >= 0xFA30 && c <= 0xFA6A);
}

// End of [begin, end) or, where a run that MeCab scans to its end from
// each of its characters is longer than kMaxRun characters, the end of
// that run's first kMaxRun: its time grows with the square of such a run.
// MeCab scans a run of one character category (letters, digits, kana,
// symbols, kanji numerals, and all it cannot decode) to the first blank,
// which it skips, or ordinary kanji, which it does not group. From a kanji
// numeral, whose category is a kanji's as well, it scans on through every
// kanji after it (一足一足...). The code points are copied from IPADIC's
// char.def: its SPACE class (0x0020, 0x00D0, 0x0009, 0x000B, 0x000A), its
// KANJI ranges, and its KANJINUMERIC list.
std::size_t CutLongRun(std::string_view text, std::size_t begin, std::size_t end) {
  std::size_t run = 0;          // of one category
  std::size_t numeral_run = 0;  // of kanji, from the first kanji numeral among them
  for (std::size_t i = begin; i < end;) {
    const utf8::Char c = utf8::Decode(text, i);
    i += c.length;
    const bool kanji = Is_ordinary_kanji(c.code);
    run = Is_skipped_blank(c.code) || kanji ? 0 : run + 1;
    numeral_run = Is_kanji_numeral(c.code) || (kanji && numeral_run > 0) ? numeral_run + 1 : 0;
    if ((run == kMaxRun || numeral_run == kMaxRun) && i < end) return i;
  }
  return end;
}

}  // namespace

std::vector<std::string> Dictionary_dirs() {
  std::vector<std::string> dirs;
  for (const Dictionary_kind kind : Kinds(g_setting.choice)) {
    for (std::string& dir : Dirs_of(kind)) dirs.push_back(std::move(dir));
  }
  return dirs;
}

bool Dictionary_present(std::string& message) {
  for (const Dictionary_kind kind : Kinds(g_setting.choice)) {
    const std::vector<std::string> dirs = Dirs_of(kind);
    if (First_dictionary_dir(kind, dirs).empty()) {
      message = NotFound(kind, dirs);
      return false;
    }
  }
  return true;
}

bool Set_dictionary(const Dictionary_setting& setting) {
  if (g_loading) return false;
  g_setting = setting;
  return true;
}

Dictionary_choice Dictionary_in_use() { return g_setting.choice; }

const Dictionary_status& Prepare_dictionary() {
  std::call_once(g_once, [] {
    g_loading = true;
    Load();
  });
  return g_status;
}

namespace {
thread_local std::uint64_t t_feature_reads = 0;
}  // namespace

std::uint64_t Feature_reads() { return t_feature_reads; }

void Index_fields(Token& token) {
  token.fields_of = nullptr;
  const std::string_view feature = token.feature;
  if (feature.empty() || feature.size() >= kNoField) return;
  std::size_t start = 0;
  for (int i = 0; i < kIndexedFields; ++i) {
    if (start > feature.size()) {
      token.field_end[static_cast<std::size_t>(i)] = kNoField;
      continue;
    }
    const std::size_t comma = feature.find(',', start);
    const std::size_t end = comma == std::string_view::npos ? feature.size() : comma;
    token.field_end[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(end);
    start = comma == std::string_view::npos ? feature.size() + 1 : comma + 1;
  }
  token.fields_of = feature.data();
}

std::string_view Token_field(const Token& token, int index) {
  if (token.fields_of == nullptr || token.fields_of != token.feature.data() || index < 0 ||
      index >= kIndexedFields) {
    return Feature_field(token.feature, index);
  }
  ++t_feature_reads;
  const std::uint16_t end = token.field_end[static_cast<std::size_t>(index)];
  if (end == kNoField) return {};
  const std::size_t start = index == 0 ? 0 : std::size_t{token.field_end[static_cast<std::size_t>(index - 1)]} + 1;
  return token.feature.substr(start, end - start);
}

std::string_view Feature_field(std::string_view feature, int index) {
  ++t_feature_reads;
  for (int i = 0; i < index; ++i) {
    const std::size_t comma = feature.find(',');
    if (comma == std::string_view::npos) return {};
    feature.remove_prefix(comma + 1);
  }
  return feature.substr(0, feature.find(','));
}

std::string System_dictionary_dir(Dictionary_kind kind) { return First_dictionary_dir(kind, Dirs_of(kind)); }

bool Set_user_dictionary(Dictionary_kind kind, const std::string& path) {
  if (g_loading) return false;
  g_user_dictionary[Index(kind)] = path;
  return true;
}

bool Dictionary_ready() {
  const Dictionary_status& status = Prepare_dictionary();
  if (!status.ready) {
    // Every caller goes on without readings; saying it once is enough.
    static std::once_flag told;
    std::call_once(told, [&] { std::fprintf(stderr, "furigana: %s\n", status.message.c_str()); });
  }
  return status.ready;
}

Analyser Make_analyser(Dictionary_kind kind, const Dictionary_models* models) {
  Analyser t;
  t.kind = kind;
  MeCab::Model* model = nullptr;
  if (models != nullptr) {
    model = models->model[Index(kind)].get();
  } else if (Dictionary_ready()) {
    model = g_models[Index(kind)];
  }
  if (model == nullptr) return t;
  t.tagger.reset(model->createTagger());
  t.lattice.reset(model->createLattice());
  return t;
}

std::string System_dictionary_dir(Dictionary_kind kind, const Dictionary_setting& setting) {
  return First_dictionary_dir(kind, Dirs_of(kind, setting));
}

std::shared_ptr<const Dictionary_models> Load_models(const Dictionary_setting& setting,
                                                     const std::string (&user_dictionary)[2], std::string& error,
                                                     std::string& warning) {
  auto models = std::make_shared<Dictionary_models>();
  models->choice = setting.choice;
  // The standard readings are IPADIC's alone: it is loaded whatever the
  // choice, and UniDic only when chosen.
  std::vector<Dictionary_kind> kinds = Kinds(setting.choice);
  if (kinds.front() != Dictionary_kind::ipadic) kinds.insert(kinds.begin(), Dictionary_kind::ipadic);
  for (const Dictionary_kind kind : kinds) {
    std::string told;
    models->model[Index(kind)].reset(
        Load_one(kind, Dirs_of(kind, setting), user_dictionary[Index(kind)], error, told));
    if (!told.empty()) warning += told + "\n";
    if (models->model[Index(kind)] == nullptr) return nullptr;
  }
  return models;
}

bool Analysis_ready(const Reading& readmode) { return readmode.models != nullptr || Dictionary_ready(); }

std::size_t Chunk_end(std::string_view text, std::size_t begin) {
  const std::size_t lf = text.find('\n', begin);
  const std::size_t line_end = lf == std::string_view::npos ? text.size() : lf + 1;
  const std::size_t limit = begin + kMaxChunk;
  // A long run is cut first: it comes before any cut that the length
  // rule could make, and looking for it costs only what it skips.
  const std::size_t window_end = std::min(line_end, limit);
  const std::size_t run_end = CutLongRun(text, begin, window_end);
  if (run_end < window_end || line_end <= limit) return run_end;
  for (std::size_t end = limit; end > begin; --end) {
    if (IsBlankEnd(text, begin, end)) return end;
  }
  std::size_t end = begin;
  while (true) {
    const std::size_t next = end + utf8::Decode(text, end).length;
    if (next > limit) break;
    end = next;
  }
  return end;
}

namespace {

// The offset in the chunk of `at`, an offset in the text that the
// analyser read (its kanji in the forms of the dictionary).
std::size_t Chunk_offset(const Analyser& t, std::size_t at) {
  return t.text_offsets.empty() ? at : t.text_offsets[at];
}

// The offset in the text that the analyser read of `at`, an offset of a
// character's start in the chunk.
std::size_t Analysed_offset(const Analyser& t, std::size_t at) {
  if (t.text_offsets.empty()) return at;
  return static_cast<std::size_t>(std::lower_bound(t.text_offsets.begin(), t.text_offsets.end(), at) -
                                  t.text_offsets.begin());
}

// A token that a word after it can join in a compound, voicing its first
// kana: a noun (not a number, a pronoun or a dependent one), a prefix, a
// verb's continuative form, an adjective's stem.
bool Starts_compounds(const Token& token) {
  const std::string_view pos = Token_field(token, 0), pos1 = Token_field(token, 1);
  if (pos == "名詞") return pos1 != "数" && pos1 != "代名詞" && pos1 != "非自立";
  if (pos == "接頭詞") return true;
  const std::string_view form = Token_field(token, 5);
  if (pos == "動詞") return form == "連用形";
  if (pos == "形容詞") return form == "ガル接続";
  return false;
}

// UniDic writes a noun that counts (円, 年, 人) as a noun that may be a
// counter: after a number it is one, as IPADIC has it.
void Mark_counters(Analyser& t, std::vector<Token>& tokens) {
  for (std::size_t i = 1; i < tokens.size(); ++i) {
    Token& token = tokens[i];
    if (token.kind != Token_kind::other || !token.feature.starts_with(kMaybeCounterPos)) continue;
    if (tokens[i - 1].kind != Token_kind::number || !Adjacent(tokens[i - 1], token)) continue;
    std::string feature = "名詞,接尾,助数詞,";
    feature.append(token.feature.substr(kMaybeCounterPos.size()));
    token.feature = t.unquoted.emplace_back(std::move(feature));
    Index_fields(token);
    token.kind = Token_kind::counter;
  }
}

}  // namespace

void Analyse_chunk(Analyser& t, std::string_view chunk, std::vector<Token>& tokens, bool common_forms) {
  tokens.clear();
  t.unquoted.clear();
  // MeCab's lookup measures the rest of its input with strlen: handed a
  // piece of a longer text, it would read on to that text's end for every
  // word, so it gets a copy of the chunk that ends in a NUL.
  if (common_forms) {
    Analysed_text(chunk, t.sentence, t.text_offsets);
  } else {
    t.sentence.assign(chunk);
    t.text_offsets.clear();
  }
  const char* const base = t.sentence.c_str();
  t.lattice->set_sentence(base, t.sentence.size());
  std::size_t done = 0;  // bytes of the chunk already covered by tokens
  if (t.tagger->parse(t.lattice.get())) {
    for (const MeCab::Node* node = t.lattice->bos_node(); node != nullptr; node = node->next) {
      if (node->stat == MECAB_BOS_NODE || node->stat == MECAB_EOS_NODE) continue;
      // Nodes come in text order; one that does not fit the uncovered
      // rest is left to the catch-all token below.
      if (node->surface < base || node->length == 0) continue;
      const std::size_t analysed_start = static_cast<std::size_t>(node->surface - base);
      if (analysed_start + node->length > t.sentence.size()) continue;
      const std::size_t start = Chunk_offset(t, analysed_start);
      const std::size_t end = Chunk_offset(t, analysed_start + node->length);
      if (start < done || end > chunk.size() || end == start) continue;
      if (start > done) tokens.push_back({chunk.substr(done, start - done), {}, Token_kind::other, {}});
      if (t.kind == Dictionary_kind::unidic) {
        const bool after_word = start == done && !tokens.empty() && Starts_compounds(tokens.back());
        const std::string& feature = t.unquoted.emplace_back(Ipadic_shaped(node->feature, after_word));
        tokens.push_back({chunk.substr(start, end - start), Feature_field(feature, 7), Kind(feature.c_str()),
                          feature});
      } else {
        tokens.push_back({chunk.substr(start, end - start), ReadingField(node->feature, t.unquoted),
                          Kind(node->feature), node->feature});
      }
      done = end;
    }
  }
  if (done < chunk.size()) tokens.push_back({chunk.substr(done), {}, Token_kind::other, {}});
  if (t.kind == Dictionary_kind::unidic) Mark_counters(t, tokens);
}

std::vector<Dictionary_entry> Entries_of(Analyser& t, const std::vector<Token>& tokens, std::size_t i) {
  std::vector<Dictionary_entry> entries;
  if (!t.lattice || i >= tokens.size()) return entries;
  const char* const chunk = tokens.front().surface.data();
  const std::size_t size = static_cast<std::size_t>(tokens.back().surface.data() + tokens.back().surface.size() - chunk);
  // The lattice must be this chunk's.
  if (size != Chunk_offset(t, t.sentence.size()) || t.lattice->size() != t.sentence.size()) return entries;
  const Token& token = tokens[i];
  // The token's place in the text the analyser read.
  const std::size_t offset = Analysed_offset(t, static_cast<std::size_t>(token.surface.data() - chunk));
  const std::size_t length =
      Analysed_offset(t, static_cast<std::size_t>(token.surface.data() + token.surface.size() - chunk)) - offset;
  const char* const start = t.sentence.c_str() + offset;
  // The analyser looks a word up where the word before ended, blanks
  // before it included.
  std::size_t from = offset;
  if (i > 0 && tokens[i - 1].feature.empty()) {
    from = Analysed_offset(t, static_cast<std::size_t>(tokens[i - 1].surface.data() - chunk));
  }
  for (const std::size_t at : {offset, from}) {
    for (const MeCab::Node* node = t.lattice->begin_nodes(at); node != nullptr; node = node->bnext) {
      if (node->stat == MECAB_NOR_NODE && node->surface == start && node->length == length) {
        if (t.kind == Dictionary_kind::unidic) {
          entries.push_back({t.unquoted.emplace_back(Ipadic_shaped(node->feature, true)), node->wcost});
        } else {
          entries.push_back({node->feature, node->wcost});
        }
      }
    }
    if (from == offset) break;
  }
  return entries;
}

namespace {

// The longest chunk after which an analyser goes back to the pool.
constexpr std::size_t kPooledChunkMax = 16 * 1024;

// The analysers over the process's dictionaries that this thread's last
// call was done with, by kind: a document of many short paragraphs costs
// no new tagger and lattice for each one.
Analyser& Kept_analyser(Dictionary_kind kind) {
  thread_local Analyser kept[2];
  return kept[Index(kind)];
}

// An analyser of `kind` for one call: with an annotator's own models, one
// they pooled, given back at the end; otherwise the one this thread kept
// over the process's dictionaries, or a fresh one (none when not
// `wanted`).
struct Pooled_analyser {
  const Dictionary_models* models;
  Analyser analyser;

  Pooled_analyser(Dictionary_kind kind, const Dictionary_models* from, bool wanted = true) : models(from) {
    if (!wanted) return;
    if (models == nullptr) {
      Analyser& kept = Kept_analyser(kind);
      if (kept.tagger) {
        analyser = std::move(kept);
        return;
      }
    } else {
      std::vector<Analyser>& pool = models->pool[Index(kind)];
      const std::lock_guard lock(models->pool_lock);
      if (!pool.empty()) {
        analyser = std::move(pool.back());
        pool.pop_back();
        return;
      }
    }
    analyser = Make_analyser(kind, models);
  }
  ~Pooled_analyser() {
    // MeCab's lattice keeps the memory of the longest chunk it analysed:
    // one that saw a long chunk is let go, so the pool stays small.
    if (!analyser.tagger || analyser.sentence.capacity() > kPooledChunkMax) return;
    if (models == nullptr) {
      analyser.unquoted.clear();
      Kept_analyser(analyser.kind) = std::move(analyser);
      return;
    }
    try {
      analyser.unquoted.clear();
      const std::lock_guard lock(models->pool_lock);
      models->pool[Index(analyser.kind)].push_back(std::move(analyser));
    } catch (...) {
      // Memory ran out: this analyser is not kept.
    }
  }
  Pooled_analyser(const Pooled_analyser&) = delete;
  Pooled_analyser& operator=(const Pooled_analyser&) = delete;
};

}  // namespace

void Each_chunk_tokens(std::string_view text, std::size_t from, std::size_t to, const Reading& readmode,
                       const std::function<void(const std::vector<Token>&)>& each) {
  const bool improved = readmode.Mode == Reading_mode::improved;
  // The standard readings are IPADIC's alone.
  const Dictionary_models* const models = readmode.models;
  const Dictionary_choice in_use = models != nullptr ? models->choice : g_setting.choice;
  const Dictionary_choice choice = improved ? in_use : Dictionary_choice::ipadic;
  Pooled_analyser first(choice == Dictionary_choice::unidic ? Dictionary_kind::unidic : Dictionary_kind::ipadic,
                        models);
  Pooled_analyser other(Dictionary_kind::unidic, choice == Dictionary_choice::both ? models : nullptr,
                        choice == Dictionary_choice::both);
  Analyser& t = first.analyser;
  Analyser& second = other.analyser;
  std::vector<Token> tokens, others, chosen;
  for (std::size_t begin = from; begin < to;) {
    const std::size_t end = Chunk_end(text, begin);
    const std::string_view chunk = text.substr(begin, end - begin);
    Analyse_chunk(t, chunk, tokens, improved);
    if (improved) Improve_tokens(t, tokens);
    if (choice == Dictionary_choice::both) {
      Analyse_chunk(second, chunk, others, improved);
      Improve_tokens(second, others);
      Choose_tokens(tokens, others, chosen);
      each(chosen);
    } else {
      each(tokens);
    }
    begin = end;
  }
}
