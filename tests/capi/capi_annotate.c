/* The files named, as one text, annotated by the C library and written
 * to standard output: the library's side of the comparison with the
 * command (equal_to_command.py) and of scripts/bench.
 *
 *   capi_annotate [--format F] [--reading R] [--known K] [--dictionary D]
 *                 [--words FILE]... [--markup BEFORE_READING AFTER_READING
 *                 BEFORE_GROUP AFTER_GROUP] [--times N] FILE...
 *
 * --times N annotates the text N times and writes it once. */

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "furigana.h"

static int Append_file(const char* path, char** text, size_t* len) {
  FILE* f = fopen(path, "rb");
  char buffer[65536];
  size_t n;
  if (f == NULL) {
    perror(path);
    return 0;
  }
  while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) {
    char* grown = (char*)realloc(*text, *len + n);
    if (grown == NULL) {
      fclose(f);
      return 0;
    }
    *text = grown;
    memcpy(*text + *len, buffer, n);
    *len += n;
  }
  fclose(f);
  return 1;
}

int main(int argc, char** argv) {
  furigana_options options;
  furigana_annotator* annotator = NULL;
  const char** words = (const char**)calloc((size_t)argc, sizeof *words);
  char* text = NULL;
  size_t len = 0;
  char* out = NULL;
  size_t out_len = 0;
  long times = 1, t;
  int i, status = 0;
  furigana_options_init(&options);
  if (words == NULL) return 1;
  for (i = 1; i < argc; ++i) {
    const char* value = i + 1 < argc ? argv[i + 1] : NULL;
    if (strcmp(argv[i], "--format") == 0 && value) {
      options.format = value;
    } else if (strcmp(argv[i], "--reading") == 0 && value) {
      options.reading = value;
    } else if (strcmp(argv[i], "--known") == 0 && value) {
      options.known = value;
    } else if (strcmp(argv[i], "--dictionary") == 0 && value) {
      options.dictionary = value;
    } else if (strcmp(argv[i], "--words") == 0 && value) {
      words[options.words_count++] = value;
    } else if (strcmp(argv[i], "--markup") == 0 && i + 4 < argc) {
      options.before_reading = argv[i + 1];
      options.after_reading = argv[i + 2];
      options.before_group = argv[i + 3];
      options.after_group = argv[i + 4];
      i += 3;
    } else if (strcmp(argv[i], "--times") == 0 && value) {
      times = atol(value);
    } else {
      if (!Append_file(argv[i], &text, &len)) return 2;
      continue;
    }
    ++i;
  }
  options.words = words;
  if (furigana_open(&options, &annotator) != FURIGANA_OK) {
    fprintf(stderr, "capi_annotate: %s\n", furigana_last_error());
    return 2;
  }
  fputs(furigana_warnings(annotator), stderr);
  for (t = 0; t < times && status == 0; ++t) {
    furigana_free(out);
    if (furigana_annotate(annotator, text, len, &out, &out_len) != FURIGANA_OK) {
      fprintf(stderr, "capi_annotate: %s\n", furigana_last_error());
      status = 1;
    }
  }
  if (status == 0 && fwrite(out, 1, out_len, stdout) != out_len) status = 1;
  furigana_free(out);
  furigana_close(annotator);
  free(text);
  free(words);
  return status;
}
