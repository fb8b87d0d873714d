// The C face of the library (furigana.h): arguments checked, C strings
// made C++ ones, every exception caught and turned into a status with its
// message, and the output copied into a buffer of malloc's.

#include "furigana.h"

#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <string>

#include "library/annotator.h"

// What a C caller holds as a pointer only; it owns the annotator.
struct furigana_annotator {
  std::unique_ptr<Annotator> annotator;
};

namespace {

// The message of this thread's last failed call.
thread_local std::string t_last_error;

// Returns the status it was given, so that a caller can store the message and return in one
// statement. Should storing fail, the message is emptied and the status still stands.
int Fail(int status, std::string message) {
  try {
    t_last_error = std::move(message);
  } catch (...) {
    t_last_error.clear();
  }
  return status;
}

// The status of the exception being handled, its message kept.
int Caught() {
  // Throws the current exception again to sort it by type, so this may be called only inside a
  // catch block: elsewhere `throw;` ends the process.
  try {
    throw;
  } catch (const std::bad_alloc&) {
    return Fail(FURIGANA_ERROR_MEMORY, "out of memory");
  } catch (const std::exception& e) {
    return Fail(FURIGANA_ERROR_INTERNAL, e.what());
  } catch (...) {
    return Fail(FURIGANA_ERROR_INTERNAL, "unknown failure");
  }
}

// A null option becomes an empty one, which Open_annotator takes as the default.
std::string Or_empty(const char* s) { return s == nullptr ? std::string() : std::string(s); }

int Status_of(Open_error error) {
  switch (error) {
    case Open_error::none:
      return FURIGANA_OK;
    case Open_error::options:
      return FURIGANA_ERROR_OPTIONS;
    case Open_error::dictionary:
      return FURIGANA_ERROR_DICTIONARY;
    case Open_error::words:
      return FURIGANA_ERROR_WORDS;
  }
  // Reached only by a value outside the enumeration.
  return FURIGANA_ERROR_INTERNAL;
}

}  // namespace

extern "C" {

void furigana_options_init(furigana_options* options) {
  if (options != nullptr) *options = furigana_options{};
}

int furigana_open(const furigana_options* options, furigana_annotator** annotator) {
  // Checked before the try, as the next line writes through it; from there on a failed call leaves
  // the caller a null handle.
  if (annotator == nullptr) return Fail(FURIGANA_ERROR_ARGUMENT, "furigana_open: annotator is null");
  *annotator = nullptr;
  try {
    Annotator_settings settings;
    if (options != nullptr) {
      settings.reading = Or_empty(options->reading);
      settings.format = Or_empty(options->format);
      // One of the four is enough for a markup, the others then being empty: with only "(" and ")"
      // around the reading, the group gets nothing. With none of them the markup stays unset and
      // the format decides.
      if (options->before_reading != nullptr || options->after_reading != nullptr ||
          options->before_group != nullptr || options->after_group != nullptr) {
        settings.markup = Config{Or_empty(options->before_reading), Or_empty(options->after_reading),
                                 Or_empty(options->before_group), Or_empty(options->after_group)};
      }
      settings.known = Or_empty(options->known);
      // Without this the loop would read through null; with a count of 0, `words` is not looked
      // at.
      if (options->words_count > 0 && options->words == nullptr) {
        return Fail(FURIGANA_ERROR_ARGUMENT, "furigana_open: words is null but words_count is not 0");
      }
      for (std::size_t i = 0; i < options->words_count; ++i) {
        if (options->words[i] == nullptr) return Fail(FURIGANA_ERROR_ARGUMENT, "furigana_open: a words path is null");
        settings.words.emplace_back(options->words[i]);
      }
      settings.dictionary = Or_empty(options->dictionary);
    }
    Opened opened = Open_annotator(settings);
    if (!opened.annotator) return Fail(Status_of(opened.error), std::move(opened.message));
    *annotator = new furigana_annotator{std::move(opened.annotator)};
    return FURIGANA_OK;
  } catch (...) {
    return Caught();
  }
}

int furigana_annotate(const furigana_annotator* annotator, const char* utf8, size_t len, char** out,
                      size_t* out_len) {
  // Set before the checks, so that each failure leaves null and 0 where the caller gave a place
  // for them.
  if (out != nullptr) *out = nullptr;
  if (out_len != nullptr) *out_len = 0;
  // A null text is allowed with length 0 and is annotated as an empty one.
  if (annotator == nullptr || out == nullptr || out_len == nullptr || (utf8 == nullptr && len > 0)) {
    return Fail(FURIGANA_ERROR_ARGUMENT, "furigana_annotate: annotator, out and out_len must not be null, "
                                         "nor utf8 when len is not 0");
  }
  try {
    const std::string annotated = Annotate(*annotator->annotator, std::string_view(utf8 == nullptr ? "" : utf8, len));
    // One byte more for the terminating zero, which out_len does not count: "abc" takes 4 bytes
    // and reports 3. An empty result thus still asks for 1 byte. malloc does not throw, so its
    // null is checked by hand.
    char* buffer = static_cast<char*>(std::malloc(annotated.size() + 1));
    if (buffer == nullptr) return Fail(FURIGANA_ERROR_MEMORY, "out of memory");
    std::memcpy(buffer, annotated.data(), annotated.size());
    buffer[annotated.size()] = '\0';
    *out = buffer;
    *out_len = annotated.size();
    return FURIGANA_OK;
  } catch (...) {
    return Caught();
  }
}

// Pairs with the malloc in furigana_annotate, in the same C runtime; null is allowed.
void furigana_free(char* buffer) { std::free(buffer); }

// Null is allowed. Dictionaries shared with another open annotator stay loaded.
void furigana_close(furigana_annotator* annotator) { delete annotator; }

// The pointer is into the annotator and ends with furigana_close.
const char* furigana_warnings(const furigana_annotator* annotator) {
  return annotator == nullptr ? "" : annotator->annotator->warnings.c_str();
}

// A success does not clear the message, so it means something only after a failed call. The
// pointer is into this thread's string, which the next failure replaces.
const char* furigana_last_error(void) { return t_last_error.c_str(); }

const char* furigana_version(void) { return FURIGANA_VERSION; }

}  // extern "C"
