// epub_annotate IN OUT [--jobs N]: a book annotated with the improved
// readings, as the command annotates it, for the epubcheck test and the
// measurements of memory. Status 1 and the error on standard error when
// the book cannot be read; OUT is then not written.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "documents/epub.h"
#include "platform/heap.h"
#include "sub/analysis/jobs.h"
#include "sub/analysis/segmentation.h"
#include "sub/gcsv/open_csv.h"

int main(int argc, char** argv) {
  if (argc != 3 && !(argc == 5 && std::string(argv[3]) == "--jobs")) {
    std::fprintf(stderr, "usage: epub_annotate IN OUT [--jobs N]\n");
    return 2;
  }
  if (argc == 5) Set_jobs(static_cast<unsigned>(std::atoi(argv[4])));
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "epub_annotate: cannot read %s\n", argv[1]);
    return 2;
  }
  // Read at its size, so that the book is held once.
  in.seekg(0, std::ios::end);
  std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
  in.seekg(0);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  const Dictionary_status& dictionary = Prepare_dictionary();
  if (!dictionary.ready) {
    std::fprintf(stderr, "epub_annotate: %s\n", dictionary.message.c_str());
    return 1;
  }
  Csv_table table = Open_csv();
  const Csvlist csvlist = Make_csvlist(std::move(table.rows));
  Markup_settings settings;
  settings.csvlist = &csvlist;
  settings.reading = Improved_reading();
  Keep_freed_memory();  // as the command does before a document
  Epub_result result = Annotate_epub(bytes, settings);
  if (!result.error.empty()) {
    std::fprintf(stderr, "epub_annotate: %s\n", result.error.c_str());
    return 1;
  }
  std::string().swap(bytes);
  std::ofstream out(argv[2], std::ios::binary);
  out.write(result.book.data(), static_cast<std::streamsize>(result.book.size()));
  return out.good() ? 0 : 1;
}
