/* One annotator shared by several threads at once: each thread annotates
 * its texts many times and must get what one thread alone gets. Run under
 * ThreadSanitizer too (scripts/test-sanitizers). */

#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "furigana.h"

enum { kThreads = 6, kRounds = 40, kTexts = 4 };

static const char* const kTexts_in[kTexts] = {
    "明日、大人が三人来る", "今日は一日中、二人で十日町へ行った。", "人々が上手に日本語を話す", "\xff漢字を食べる"};
static char* expected[kTexts];
static furigana_annotator* shared;

static void* Work(void* arg) {
  const size_t first = (size_t)arg;
  size_t round;
  for (round = 0; round < kRounds; ++round) {
    const size_t k = (first + round) % kTexts;
    char* out = NULL;
    size_t len = 0;
    if (furigana_annotate(shared, kTexts_in[k], strlen(kTexts_in[k]), &out, &len) != FURIGANA_OK ||
        strcmp(out, expected[k]) != 0) {
      furigana_free(out);
      return (void*)1;
    }
    furigana_free(out);
  }
  return NULL;
}

int main(void) {
  furigana_options options;
  pthread_t threads[kThreads];
  size_t i, k;
  int failed = 0;
  furigana_options_init(&options);
  options.format = "aozora";
  if (furigana_open(&options, &shared) != FURIGANA_OK) {
    fprintf(stderr, "%s\n", furigana_last_error());
    return 1;
  }
  for (k = 0; k < kTexts; ++k) {
    size_t len;
    if (furigana_annotate(shared, kTexts_in[k], strlen(kTexts_in[k]), &expected[k], &len) != FURIGANA_OK) return 1;
  }
  /* What one thread alone gets is what the command gives. */
  if (strcmp(expected[0], "｜明日《あした》、｜大人《おとな》が｜三人《さんにん》｜来《く》る") != 0) {
    fprintf(stderr, "one thread: %s\n", expected[0]);
    return 1;
  }
  for (i = 0; i < kThreads; ++i) {
    if (pthread_create(&threads[i], NULL, Work, (void*)i) != 0) return 1;
  }
  for (i = 0; i < kThreads; ++i) {
    void* result = NULL;
    pthread_join(threads[i], &result);
    if (result != NULL) {
      fprintf(stderr, "thread %zu got another annotation\n", i);
      failed = 1;
    }
  }
  for (k = 0; k < kTexts; ++k) furigana_free(expected[k]);
  furigana_close(shared);
  return failed;
}
