/* libfurigana: hiragana readings for the Japanese words of a UTF-8 text,
 * as the furigana command writes them, from C (C99 or later) or C++.
 *
 *   furigana_options options;
 *   furigana_options_init(&options);
 *   options.format = "aozora";
 *   furigana_annotator* annotator;
 *   if (furigana_open(&options, &annotator) != FURIGANA_OK) {
 *     fprintf(stderr, "%s\n", furigana_last_error());
 *     return 1;
 *   }
 *   char* out;
 *   size_t out_len;
 *   if (furigana_annotate(annotator, text, strlen(text), &out, &out_len) == FURIGANA_OK) {
 *     fwrite(out, 1, out_len, stdout);
 *     furigana_free(out);
 *   }
 *   furigana_close(annotator);
 *
 * An annotator loads its dictionary and its words once, in furigana_open,
 * and keeps its settings to itself: annotators of other settings give
 * other outputs in one process. One annotator may be used by many threads
 * at once. No function ends the process or lets an exception out. */
#ifndef FURIGANA_H
#define FURIGANA_H

#include <stddef.h>

#if defined(_WIN32)
#define FURIGANA_API
#elif defined(__GNUC__)
#define FURIGANA_API __attribute__((visibility("default")))
#else
#define FURIGANA_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* What a call comes to; furigana_last_error() says more. */
typedef enum furigana_status {
  FURIGANA_OK = 0,
  FURIGANA_ERROR_ARGUMENT = 1,   /* a null pointer where one is needed */
  FURIGANA_ERROR_OPTIONS = 2,    /* an unknown format, reading or dictionary; bad known kanji */
  FURIGANA_ERROR_DICTIONARY = 3, /* the dictionary is not installed or cannot be loaded */
  FURIGANA_ERROR_WORDS = 4,      /* a words file cannot be read, or its words not compiled */
  FURIGANA_ERROR_MEMORY = 5,     /* memory ran out; nothing was written to *out */
  FURIGANA_ERROR_INTERNAL = 6    /* anything else; the message says what */
} furigana_status;

/* The settings of an annotator. Every string is UTF-8 and NUL-ended; a
 * null pointer takes the default. The strings are copied by
 * furigana_open: they may go away after it. */
typedef struct furigana_options {
  /* "improved" (the default, the command's) or "standard" (the Windows
   * server's readings). */
  const char* reading;
  /* The markup by name, as the command's --format: "ruby" (the default),
   * "rp", "aozora", "brackets", "parens". Readings the text already gives
   * in it are kept as they are. */
  const char* format;
  /* Or the markup as four strings, as a settings file gives it; used when
   * format is null and any of the four is set (a null one is empty):
   * before_group BASE before_reading READING after_reading after_group. */
  const char* before_reading;
  const char* after_reading;
  const char* before_group;
  const char* after_group;
  /* The kanji the reader knows, as the command's --known: "grade:N",
   * "joyo", "file:PATH", separated by "," or ";". */
  const char* known;
  /* The user's words files, as the command's --words (a later line for
   * the same word wins): words_count paths. */
  const char* const* words;
  size_t words_count;
  /* "ipadic" (the default), "unidic", "both", or the folder of a compiled
   * dictionary, as the command's --dictionary. */
  const char* dictionary;
} furigana_options;

/* Sets every field to its default (null, zero). */
FURIGANA_API void furigana_options_init(furigana_options* options);

typedef struct furigana_annotator furigana_annotator;

/* Reads the settings, loads the dictionary with the words and sets
 * *annotator (null on failure). FURIGANA_OK or the error; the message is
 * furigana_last_error(). Words lines the dictionary cannot take are left
 * out and told by furigana_warnings. */
FURIGANA_API int furigana_open(const furigana_options* options, furigana_annotator** annotator);

/* The annotated text of the len bytes at utf8 (which need not end in a
 * NUL and may hold any bytes: those that are not UTF-8 pass through
 * unchanged, as the command passes them), in a buffer of the library's
 * (malloc) that the caller frees with furigana_free: *out_len bytes and a
 * NUL after them. On failure *out is null and *out_len zero. Safe from
 * many threads at once on one annotator. */
FURIGANA_API int furigana_annotate(const furigana_annotator* annotator, const char* utf8, size_t len, char** out,
                                   size_t* out_len);

/* Frees a buffer of furigana_annotate; null does nothing. */
FURIGANA_API void furigana_free(char* buffer);

/* Ends the annotator; null does nothing. No call may be using it. */
FURIGANA_API void furigana_close(furigana_annotator* annotator);

/* Lines about the words files that furigana_open read ("PATH:LINE: why",
 * each ended by a line feed); "" when there are none. Lives as long as the
 * annotator. */
FURIGANA_API const char* furigana_warnings(const furigana_annotator* annotator);

/* The message of this thread's last failed call of the library; "" when
 * there is none. Valid until this thread's next call of the library. */
FURIGANA_API const char* furigana_last_error(void);

/* The library's version, "MAJOR.MINOR.PATCH", as the command's --version. */
FURIGANA_API const char* furigana_version(void);

#ifdef __cplusplus
}
#endif

#endif /* FURIGANA_H */
