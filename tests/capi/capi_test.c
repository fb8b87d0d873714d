/* The C library from a C program: the settings of an annotator (format,
 * markup strings, reading mode, known kanji, words), several annotators of
 * different settings in one process, the errors of furigana_open and
 * furigana_annotate, and bytes that are not UTF-8. Run with the words file
 * of the test as its one argument. Prints each failure; exits 1 if any. */

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "furigana.h"

/* Compares what the library returns with literal expected values, and counts mismatches in
   failures instead of stopping at the first. main runs the tests in turn and makes the exit status
   from that count. The two tests driven by a table loop over static rows and add to the count
   themselves, so that the message can name the row; the others go through CHECK. Each test opens
   its own annotators, so none depends on the settings of another. */
static int failures = 0;

/* The do/while (0) makes the macro one statement, and #cond prints the condition as written. A
   failed check does not leave the function, so code after it that needs the result must test for
   that itself. */
#define CHECK(cond)                                                   \
  do {                                                                \
    if (!(cond)) {                                                    \
      fprintf(stderr, "%s:%d: failed: %s\n", __FILE__, __LINE__, #cond); \
      ++failures;                                                     \
    }                                                                 \
  } while (0)

/* 三人 tells the modes apart: one group さんにん by default, 三 and 人 apart in the standard mode. With
   grade:1 known, only 明日 and 来 keep a reading. */
static const char kSentence[] = "明日、大人が三人来る";

/* The annotation of text (len bytes) by a fresh annotator of options, or
 * NULL when it cannot be opened or annotate; *out_len its length. */
static char* Annotate_with(const furigana_options* options, const char* text, size_t len, size_t* out_len) {
  furigana_annotator* annotator = NULL;
  char* out = NULL;
  if (furigana_open(options, &annotator) != FURIGANA_OK) {
    fprintf(stderr, "open: %s\n", furigana_last_error());
    return NULL;
  }
  /* No return on failure: the annotator must still be closed, and out, NULL unless the call set
     it, tells the caller. */
  if (furigana_annotate(annotator, text, len, &out, out_len) != FURIGANA_OK) {
    fprintf(stderr, "annotate: %s\n", furigana_last_error());
  }
  /* The caller reads and frees out after this close, so the tests also rely on the buffer
     outliving its annotator. */
  furigana_close(annotator);
  return out;
}

/* One row of options and the exact annotation of kSentence they must give. A NULL field asks for
   the default. */
struct Setting_case {
  const char* name;
  const char* reading;
  const char* format;
  const char* markup[4]; /* before_reading, after_reading, before_group, after_group */
  const char* known;
  const char* expected;
};

static void Settings_give_their_markup_and_readings(void) {
  static const struct Setting_case cases[] = {
      {"defaults", NULL, NULL, {NULL, NULL, NULL, NULL}, NULL,
       "<ruby>明日<rt>あした</rt></ruby>、<ruby>大人<rt>おとな</rt></ruby>が<ruby>三人<rt>さんにん</rt></ruby>"
       "<ruby>来<rt>く</rt></ruby>る"},
      {"standard", "standard", "ruby", {NULL, NULL, NULL, NULL}, NULL,
       "<ruby>明日<rt>あした</rt></ruby>、<ruby>大人<rt>おとな</rt></ruby>が<ruby>三<rt>さん</rt></ruby>"
       "<ruby>人<rt>にん</rt></ruby><ruby>来<rt>く</rt></ruby>る"},
      {"aozora", "improved", "aozora", {NULL, NULL, NULL, NULL}, NULL,
       "｜明日《あした》、｜大人《おとな》が｜三人《さんにん》｜来《く》る"},
      {"brackets", NULL, "brackets", {NULL, NULL, NULL, NULL}, NULL,
       " 明日[あした]、 大人[おとな]が 三人[さんにん] 来[く]る"},
      {"known grade 1", NULL, "parens", {NULL, NULL, NULL, NULL}, "grade:1", "明日(あした)、大人が三人来(く)る"},
      {"markup strings", NULL, NULL, {"<", ">", "{", "}"}, NULL, "{明日<あした>}、{大人<おとな>}が{三人<さんにん>}{来<く>}る"},
      {"markup strings, standard", "standard", NULL, {"(", ")", NULL, NULL}, NULL,
       "明日(あした)、大人(おとな)が三(さん)人(にん)来(く)る"},
  };
  size_t i;
  for (i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    furigana_options options;
    size_t len = 0;
    char* out;
    furigana_options_init(&options);
    /* These assignments replace what furigana_options_init set, so a NULL of the table reaches
       furigana_open as NULL. In the last row the group strings are NULL beside given reading
       strings, and nothing is expected around a group: 明日(あした). */
    options.reading = cases[i].reading;
    options.format = cases[i].format;
    options.before_reading = cases[i].markup[0];
    options.after_reading = cases[i].markup[1];
    options.before_group = cases[i].markup[2];
    options.after_group = cases[i].markup[3];
    options.known = cases[i].known;
    out = Annotate_with(&options, kSentence, strlen(kSentence), &len);
    /* The NULL test must come first, as strcmp would read through out. The length is compared too
       because strcmp stops at the first NUL and would miss bytes after it. */
    if (out == NULL || len != strlen(cases[i].expected) || strcmp(out, cases[i].expected) != 0) {
      fprintf(stderr, "case '%s': got '%s', expected '%s'\n", cases[i].name, out ? out : "(null)", cases[i].expected);
      ++failures;
    }
    furigana_free(out);
  }
}

/* Annotators of other settings, open at the same time, each keep theirs. */
static void Annotators_keep_their_own_settings(const char* words_file) {
  furigana_options ruby, aozora, standard, with_words;
  furigana_annotator *a = NULL, *b = NULL, *c = NULL, *d = NULL;
  const char* words[1];
  /* Chosen so that a mix-up shows: 刃 is やいば only with the words file, 三人 is split only in the
     standard mode, and the markup tells aozora from parens. */
  const char* text = "鬼滅の刃を三人で読む";
  char* out = NULL;
  size_t len = 0;
  words[0] = words_file;
  furigana_options_init(&ruby);
  furigana_options_init(&aozora);
  aozora.format = "aozora";
  furigana_options_init(&standard);
  standard.reading = "standard";
  standard.format = "parens";
  furigana_options_init(&with_words);
  with_words.format = "parens";
  with_words.words = words;
  with_words.words_count = 1;
  CHECK(furigana_open(&ruby, &a) == FURIGANA_OK);
  CHECK(furigana_open(&aozora, &b) == FURIGANA_OK);
  CHECK(furigana_open(&standard, &c) == FURIGANA_OK);
  CHECK(furigana_open(&with_words, &d) == FURIGANA_OK);
  /* CHECK goes on after a failed open, so the test ends here before a missing annotator is used. */
  if (a == NULL || b == NULL || c == NULL || d == NULL) return;
  CHECK(strcmp(furigana_warnings(d), "") == 0);
  /* In turns, so that none can take another's settings. */
  CHECK(furigana_annotate(d, text, strlen(text), &out, &len) == FURIGANA_OK);
  CHECK(out && strcmp(out, "鬼(き)滅(めつ)の刃(やいば)を三人(さんにん)で読(よ)む") == 0);
  furigana_free(out);
  CHECK(furigana_annotate(c, text, strlen(text), &out, &len) == FURIGANA_OK);
  CHECK(out && strcmp(out, "鬼(おに)滅(めつ)の刃(は)を三(さん)人(にん)で読(よ)む") == 0);
  furigana_free(out);
  CHECK(furigana_annotate(b, text, strlen(text), &out, &len) == FURIGANA_OK);
  CHECK(out && strcmp(out, "｜鬼《おに》｜滅《めつ》の｜刃《は》を｜三人《さんにん》で｜読《よ》む") == 0);
  furigana_free(out);
  /* The length counts bytes, not characters: two kanji of three UTF-8 bytes each make 6. */
  CHECK(furigana_annotate(a, "漢字", 6, &out, &len) == FURIGANA_OK);
  CHECK(out && strcmp(out, "<ruby>漢字<rt>かんじ</rt></ruby>") == 0);
  furigana_free(out);
  furigana_close(a);
  furigana_close(b);
  furigana_close(c);
  furigana_close(d);
}

/* Bytes that are not UTF-8 and a NUL pass through, as the command passes
 * them; an empty text gives an empty, NUL-ended buffer. */
static void Any_bytes_pass_through(void) {
  /* The text is 1 + 6 + 1 + 3 = 11 bytes. strlen would stop at the inner NUL and give 7, hence
     sizeof less the literal's own terminator. */
  static const char text[] = "\xff漢字\0字";
  static const char expected[] = "\xff漢字(かんじ)\0字(じ)";
  furigana_options options;
  furigana_annotator* annotator = NULL;
  char* out = NULL;
  /* Neither expected length is 99, so a call that leaves len alone is noticed. */
  size_t len = 99;
  furigana_options_init(&options);
  options.format = "parens";
  CHECK(furigana_open(&options, &annotator) == FURIGANA_OK);
  if (annotator == NULL) return;
  CHECK(furigana_annotate(annotator, text, sizeof text - 1, &out, &len) == FURIGANA_OK);
  /* The length is compared first, which keeps memcmp inside expected; memcmp goes past the inner
     NUL where strcmp would stop. out[len] is the terminator, not counted in len. */
  CHECK(len == sizeof expected - 1 && out && memcmp(out, expected, len) == 0 && out[len] == '\0');
  furigana_free(out);
  /* Forgets the freed buffer, so that the next check sees only a pointer the next call has set. */
  out = NULL;
  /* A NULL text is accepted with length 0; Null_arguments_are_errors expects the same NULL with
     length 3 to be refused. */
  CHECK(furigana_annotate(annotator, NULL, 0, &out, &len) == FURIGANA_OK);
  CHECK(out != NULL && len == 0 && out[0] == '\0');
  furigana_free(out);
  furigana_close(annotator);
}

/* One row of settings that furigana_open must refuse. message_part need only occur somewhere in
   the message, so the wording around it may change. */
struct Error_case {
  const char* name;
  const char* reading;
  const char* format;
  const char* known;
  const char* words_file;
  const char* dictionary;
  int status;
  const char* message_part;
};

/* Most rows spoil a single setting; "standard with unidic" instead tests a pair of settings
   refused together. */
static void Bad_settings_are_errors_with_a_message(void) {
  static const struct Error_case cases[] = {
      {"format", NULL, "html", NULL, NULL, NULL, FURIGANA_ERROR_OPTIONS, "unknown format 'html'"},
      {"reading", "fast", NULL, NULL, NULL, NULL, FURIGANA_ERROR_OPTIONS, "unknown reading 'fast'"},
      {"dictionary", NULL, NULL, NULL, NULL, "/nonexistent/dic", FURIGANA_ERROR_OPTIONS, "/nonexistent/dic"},
      {"standard with unidic", "standard", NULL, NULL, NULL, "unidic", FURIGANA_ERROR_OPTIONS, "IPADIC's alone"},
      {"known grade", NULL, NULL, "grade:9", NULL, NULL, FURIGANA_ERROR_OPTIONS, "no school grade 9 (grades are 1 to 6)"},
      {"known file", NULL, NULL, "file:/nonexistent/known.txt", NULL, NULL, FURIGANA_ERROR_OPTIONS,
       "/nonexistent/known.txt"},
      {"words file", NULL, NULL, NULL, "/nonexistent/words.txt", NULL, FURIGANA_ERROR_WORDS,
       "/nonexistent/words.txt"},
  };
  size_t i;
  for (i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    furigana_options options;
    furigana_annotator* annotator = (furigana_annotator*)&options; /* must become NULL */
    const char* words[1];
    int status;
    furigana_options_init(&options);
    options.reading = cases[i].reading;
    options.format = cases[i].format;
    options.known = cases[i].known;
    options.dictionary = cases[i].dictionary;
    /* Without a words file, words and words_count stay as furigana_options_init left them. */
    if (cases[i].words_file != NULL) {
      words[0] = cases[i].words_file;
      options.words = words;
      options.words_count = 1;
    }
    status = furigana_open(&options, &annotator);
    if (status != cases[i].status || annotator != NULL || strstr(furigana_last_error(), cases[i].message_part) == NULL) {
      fprintf(stderr, "case '%s': status %d, message '%s'\n", cases[i].name, status, furigana_last_error());
      ++failures;
    }
    furigana_close(annotator);
  }
}

static void Null_arguments_are_errors(void) {
  furigana_annotator* annotator = NULL;
  furigana_options options;
  /* out and len start with values that are neither NULL nor 0, so the check with a NULL annotator
     proves that the failing call resets both. */
  char* out = (char*)"x";
  size_t len = 5;
  furigana_options_init(&options);
  /* Claims two words files while words itself is never set; the message must name the field. */
  options.words_count = 2;
  CHECK(furigana_open(&options, NULL) == FURIGANA_ERROR_ARGUMENT);
  CHECK(furigana_open(&options, &annotator) == FURIGANA_ERROR_ARGUMENT && annotator == NULL);
  CHECK(strstr(furigana_last_error(), "words") != NULL);
  /* This annotator serves the calls below, so that each of them has just one wrong argument. */
  CHECK(furigana_open(NULL, &annotator) == FURIGANA_OK); /* every default */
  CHECK(furigana_annotate(NULL, "a", 1, &out, &len) == FURIGANA_ERROR_ARGUMENT && out == NULL && len == 0);
  CHECK(furigana_annotate(annotator, NULL, 3, &out, &len) == FURIGANA_ERROR_ARGUMENT);
  CHECK(furigana_annotate(annotator, "a", 1, NULL, &len) == FURIGANA_ERROR_ARGUMENT);
  CHECK(furigana_annotate(annotator, "a", 1, &out, NULL) == FURIGANA_ERROR_ARGUMENT);
  CHECK(strcmp(furigana_warnings(NULL), "") == 0);
  furigana_close(annotator);
  /* Neither call returns anything to check: the test passes if the program survives them. */
  furigana_close(NULL);
  furigana_free(NULL);
}

/* Needs two arguments, the words file and the version the library must report. A wrong count exits
   2, apart from the 1 of failed tests. */
int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: capi_test WORDS_FILE VERSION\n");
    return 2;
  }
  CHECK(strcmp(furigana_version(), argv[2]) == 0);
  Settings_give_their_markup_and_readings();
  Annotators_keep_their_own_settings(argv[1]);
  Any_bytes_pass_through();
  Bad_settings_are_errors_with_a_message();
  Null_arguments_are_errors();
  if (failures != 0) fprintf(stderr, "%d failed\n", failures);
  /* The count itself is not returned: an exit status commonly keeps only its low 8 bits, so 256
     failures would look like success. */
  return failures == 0 ? 0 : 1;
}
