#include "documents/epub.h"

#include <zip.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

#include "documents/deflate.h"
#include "documents/epub_package.h"
#include "documents/zip_sink.h"
#include "sub/analysis/jobs.h"
#include "sub/analysis/segmentation.h"

namespace {

struct Zip_deleter {
  void operator()(zip_t* z) const { zip_discard(z); }
};
using Zip = std::unique_ptr<zip_t, Zip_deleter>;

// An entry's name as the archive spells it, bytes unchanged.
std::string_view Entry_name(zip_t* book, zip_uint64_t index) {
  const char* name = zip_get_name(book, index, ZIP_FL_ENC_RAW);
  return name ? std::string_view(name) : std::string_view();
}

// The most reserved for an entry before reading it, whatever size the
// book claims for it.
constexpr zip_uint64_t kReserveMax = 64 * 1024 * 1024;

// The whole uncompressed content of an entry, or the reason it cannot be
// read (a bad CRC, broken compressed data, an encrypted entry).
bool Read_entry(zip_t* book, zip_uint64_t index, zip_uint64_t expected_size, std::string& content,
                std::string& error) {
  zip_file_t* file = zip_fopen_index(book, index, 0);
  if (!file) {
    error = zip_strerror(book);
    return false;
  }
  content.clear();
  // The size the book gives is a hint: a false one costs a reallocation.
  content.reserve(static_cast<std::size_t>(std::min<zip_uint64_t>(expected_size, kReserveMax)));
  char buffer[65536];
  for (;;) {
    zip_int64_t n = zip_fread(file, buffer, sizeof buffer);
    if (n < 0) {
      error = zip_file_strerror(file);
      zip_fclose(file);
      return false;
    }
    if (n == 0) break;
    content.append(buffer, static_cast<std::size_t>(n));
  }
  zip_fclose(file);
  return true;
}

// The text of short chapters read for one batch, for each thread: the
// chapters read and not yet annotated are held, so this bounds the memory
// as much as the chapters in the making do.
constexpr std::size_t kBatchTextPerThread = 1024 * 1024;

// A content document of the spine, made when libzip first asks for it,
// together with the next few, and dropped once libzip has read it.
struct Chapter {
  zip_uint64_t index = 0;  // in the book read
  bool xhtml = true;
  bool stored = false;     // stored uncompressed in the book read, and so in the book written
  std::time_t mtime = 0;
  zip_uint64_t expected_size = 0;  // before compression, as the book read says
  bool made = false;
  std::string text;        // the annotated document, deflated unless stored, while libzip reads it
  zip_uint64_t size = 0;   // its size before compression
  std::uint32_t crc = 0;   // and CRC-32, when deflated
  zip_uint64_t read = 0;
  zip_error_t error{};
  struct Book_work* work = nullptr;
};

struct Book_work {
  zip_t* input = nullptr;
  const Markup_settings* settings = nullptr;
  std::vector<Chapter> chapters;  // in the order of the book's entries, which libzip writes in
  zip_uint64_t batch_bytes = 0;   // the text of one batch of short chapters, at most (the last may go over)
  std::string error;  // the first chapter that could not be annotated, named
};

// Makes the chapters from `first` on, up to a batch of them, on every
// thread, each thread taking the next chapter as it is done. A batch
// holds short chapters up to `batch_bytes` of text: the threads wait for
// each other only at its end, which costs half a chapter on average. A
// long chapter, which the analysis does in parts on every thread by itself,
// makes a batch of its own.
bool Make_chapters(Book_work& work, std::size_t first) {
  if (!work.error.empty()) return false;
  auto is_long = [&](std::size_t i) { return work.chapters[i].expected_size >= kParallelMin; };
  // A chapter whose size the book does not say counts for 256 KiB.
  auto text_of = [&](std::size_t i) {
    const zip_uint64_t size = work.chapters[i].expected_size;
    return size != 0 ? size : zip_uint64_t{kParallelMin};
  };
  std::size_t end = first + 1;
  if (!is_long(first)) {
    for (zip_uint64_t bytes = text_of(first);
         end < work.chapters.size() && bytes < work.batch_bytes && !is_long(end); ++end) {
      bytes += text_of(end);
    }
  }
  // Each document read, annotated and, unless stored, compressed on one
  // thread, so that libzip only copies the compressed bytes. The book read
  // is libzip's, which takes one thread at a time: a thread decompresses a
  // document under the lock while the others annotate theirs. A document
  // that cannot be read, or for which memory runs out, is that document's
  // failure.
  const std::size_t count = end - first;
  std::mutex input_lock;
  struct Made {
    std::string error;
    std::string bytes;
    zip_uint64_t size = 0;
    std::uint32_t crc = 0;
  };
  std::vector<Made> made(count);
  auto annotate = [&](std::size_t k) {
    const Chapter& chapter = work.chapters[first + k];
    try {
      std::string document;
      {
        const std::lock_guard lock(input_lock);
        if (!Read_entry(work.input, chapter.index, chapter.expected_size, document, made[k].error)) return;
      }
      Markup_result result = Annotate_markup(document, chapter.xhtml, *work.settings);
      std::string().swap(document);
      if (!result.error.empty()) {
        made[k].error = std::move(result.error);
        return;
      }
      made[k].size = result.document.size();
      if (chapter.stored) {
        made[k].bytes = std::move(result.document);
      } else {
        Deflated deflated = Deflate_raw(result.document);
        made[k].bytes = std::move(deflated.data);
        made[k].crc = deflated.crc;
      }
    } catch (const std::bad_alloc&) {
      made[k] = {"out of memory", {}, 0, 0};
    }
  };
  // One document alone keeps every thread for itself (a batch inside a
  // batch runs on its calling thread alone).
  if (count == 1) {
    annotate(0);
  } else {
    Run_tasks(count, annotate);
  }
  for (std::size_t k = 0; k < made.size(); ++k) {
    Chapter& chapter = work.chapters[first + k];
    if (!made[k].error.empty()) {
      work.error = std::string(Entry_name(work.input, chapter.index)) + ": " + made[k].error;
      return false;
    }
    chapter.text = std::move(made[k].bytes);
    chapter.size = made[k].size;
    chapter.crc = made[k].crc;
    chapter.made = true;
  }
  return true;
}

// libzip's side of a chapter: its size and time, then its bytes.
zip_int64_t Chapter_source(void* user, void* data, zip_uint64_t length, zip_source_cmd_t command) {
  Chapter& chapter = *static_cast<Chapter*>(user);
  // Nothing may be thrown through libzip, which is C: memory that runs
  // out while a chapter is made fails the book, naming the chapter.
  auto make = [&]() {
    if (chapter.made) return true;
    Book_work& work = *chapter.work;
    try {
      if (Make_chapters(work, static_cast<std::size_t>(&chapter - work.chapters.data()))) return true;
    } catch (const std::bad_alloc&) {
      if (work.error.empty()) work.error = std::string(Entry_name(work.input, chapter.index)) + ": out of memory";
    } catch (const std::exception& e) {
      if (work.error.empty()) work.error = std::string(Entry_name(work.input, chapter.index)) + ": " + e.what();
    }
    zip_error_set(&chapter.error, ZIP_ER_INTERNAL, 0);
    return false;
  };
  switch (command) {
    case ZIP_SOURCE_SUPPORTS:
      return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                            ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    case ZIP_SOURCE_STAT: {
      if (!make()) return -1;
      auto* st = static_cast<zip_stat_t*>(data);
      zip_stat_init(st);
      st->valid = ZIP_STAT_SIZE | ZIP_STAT_MTIME | ZIP_STAT_COMP_METHOD;
      st->size = chapter.size;
      st->mtime = chapter.mtime;
      // Deflated already: libzip copies the bytes as they are.
      st->comp_method = chapter.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE;
      if (!chapter.stored) st->valid |= ZIP_STAT_CRC;
      st->crc = chapter.crc;
      return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_OPEN:
      if (!make()) return -1;
      chapter.read = 0;
      return 0;
    case ZIP_SOURCE_READ: {
      zip_uint64_t n = std::min<zip_uint64_t>(length, chapter.text.size() - chapter.read);
      std::memcpy(data, chapter.text.data() + chapter.read, n);
      chapter.read += n;
      return static_cast<zip_int64_t>(n);
    }
    case ZIP_SOURCE_CLOSE:
      std::string().swap(chapter.text);
      return 0;
    case ZIP_SOURCE_ERROR:
      return zip_error_to_data(&chapter.error, data, length);
    case ZIP_SOURCE_FREE:
      return 0;
    default:
      zip_error_set(&chapter.error, ZIP_ER_OPNOTSUPP, 0);
      return -1;
  }
}

// Extra fields libzip writes itself and refuses to be given.
bool Libzip_writes(zip_uint16_t id) { return id == 0x0001 || id == 0x7075 || id == 0x6375 || id == 0x9901; }

// The time, file attributes, extra fields (local and central) and comment
// of entry `from` of the book read, given to entry `to` of the book
// written. (libzip's copy of an entry carries the time and attributes
// itself, but not for an empty one, a folder say.)
bool Copy_entry_fields(zip_t* input, zip_uint64_t from, zip_t* output, zip_uint64_t to) {
  zip_stat_t st;
  if (zip_stat_index(input, from, 0, &st) == 0 && (st.valid & ZIP_STAT_MTIME) &&
      zip_file_set_mtime(output, to, st.mtime, 0) < 0) {
    return false;
  }
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(input, from, 0, &system, &attributes) == 0 &&
      zip_file_set_external_attributes(output, to, 0, system, attributes) < 0) {
    return false;
  }
  for (zip_flags_t where : {ZIP_FL_LOCAL, ZIP_FL_CENTRAL}) {
    zip_int16_t count = zip_file_extra_fields_count(input, from, where);
    for (zip_int16_t k = 0; k < count; ++k) {
      zip_uint16_t id = 0;
      zip_uint16_t length = 0;
      const zip_uint8_t* field =
          zip_file_extra_field_get(input, from, static_cast<zip_uint16_t>(k), &id, &length, where);
      if (!field || Libzip_writes(id)) continue;
      if (zip_file_extra_field_set(output, to, id, ZIP_EXTRA_FIELD_NEW, field, length, where) < 0) return false;
    }
  }
  zip_uint32_t length = 0;
  const char* comment = zip_file_get_comment(input, from, &length, ZIP_FL_ENC_RAW);
  if (comment && length > 0 && zip_file_set_comment(output, to, comment, static_cast<zip_uint16_t>(length), 0) < 0) {
    return false;
  }
  return true;
}

Epub_result Failure(std::string error) { return {{}, std::move(error)}; }

}  // namespace

Epub_result Annotate_epub(std::string_view bytes, const Markup_settings& settings) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* input_source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  if (!input_source) return Failure("out of memory");
  Zip input(zip_open_from_source(input_source, ZIP_RDONLY, &error));
  if (!input) {
    zip_source_free(input_source);
    bool no_zip = zip_error_code_zip(&error) == ZIP_ER_NOZIP;
    std::string message = zip_error_strerror(&error);
    zip_error_fini(&error);
    if (no_zip) return Failure("not a ZIP archive, so no EPUB book");
    return Failure("the book cannot be read as a ZIP archive (" + message + ")");
  }
  zip_t* in = input.get();

  auto locate = [&](std::string_view name) {
    return zip_name_locate(in, std::string(name).c_str(), ZIP_FL_ENC_RAW);
  };
  auto read = [&](std::string_view name, std::string& content, std::string& why) {
    zip_int64_t index = locate(name);
    if (index < 0) {
      why = std::string(name) + ": not in the book";
      return false;
    }
    std::string reason;
    if (!Read_entry(in, static_cast<zip_uint64_t>(index), 0, content, reason)) {
      why = std::string(name) + ": " + reason;
      return false;
    }
    return true;
  };

  std::string why;
  std::string mimetype;
  if (!read("mimetype", mimetype, why)) return Failure(why + " (an EPUB book starts with it)");
  if (mimetype != kEpubMimetype) return Failure("mimetype: holds no \"application/epub+zip\", so no EPUB book");
  std::string container;
  if (!read("META-INF/container.xml", container, why)) return Failure(why);
  Rootfile_result rootfile = Find_rootfile(container);
  if (!rootfile.error.empty()) return Failure("META-INF/container.xml: " + rootfile.error);
  std::string package;
  if (!read(rootfile.path, package, why)) return Failure(why);
  Spine_result spine = Read_spine(package, rootfile.path);
  if (!spine.error.empty()) return Failure(rootfile.path + ": " + spine.error);

  Book_work work;
  work.input = in;
  work.settings = &settings;
  work.batch_bytes = zip_uint64_t{kBatchTextPerThread} * Jobs();
  std::vector<bool> is_chapter(static_cast<std::size_t>(zip_get_num_entries(in, 0)), false);
  std::vector<bool> chapter_xhtml(is_chapter.size(), true);
  for (const auto& document : spine.documents) {
    zip_int64_t index = locate(document.name);
    if (index < 0) return Failure(document.name + ": in the spine of " + rootfile.path + " but not in the book");
    if (document.name == "mimetype") continue;
    is_chapter[static_cast<std::size_t>(index)] = true;
    chapter_xhtml[static_cast<std::size_t>(index)] = document.xhtml;
  }
  for (std::size_t i = 0; i < is_chapter.size(); ++i) {
    if (!is_chapter[i]) continue;
    Chapter chapter;
    chapter.index = i;
    chapter.xhtml = chapter_xhtml[i];
    zip_stat_t st;
    if (zip_stat_index(in, i, 0, &st) == 0) {
      if (st.valid & ZIP_STAT_MTIME) chapter.mtime = st.mtime;
      if (st.valid & ZIP_STAT_SIZE) chapter.expected_size = st.size;
      chapter.stored = (st.valid & ZIP_STAT_COMP_METHOD) && st.comp_method == ZIP_CM_STORE;
    }
    work.chapters.push_back(std::move(chapter));
  }
  for (auto& chapter : work.chapters) {
    zip_error_init(&chapter.error);
    chapter.work = &work;
  }
  struct Errors_fini {
    std::vector<Chapter>& chapters;
    ~Errors_fini() {
      for (auto& c : chapters) zip_error_fini(&c.error);
    }
  } errors_fini{work.chapters};

  // The book written, into memory, with room for about as much as was read.
  Zip_sink sink;
  sink.expected = bytes.size() + bytes.size() / 8;
  zip_source_t* output_source = Zip_sink_source(sink, &error);
  if (!output_source) return Failure("out of memory");
  Zip output(zip_open_from_source(output_source, ZIP_CREATE | ZIP_TRUNCATE, &error));
  if (!output) {
    zip_source_free(output_source);
    return Failure("cannot make the book in memory");
  }
  zip_t* out = output.get();
  auto write_failure = [&](std::string_view name) {
    return Failure(std::string(name) + ": cannot be written (" + zip_strerror(out) + ")");
  };

  // mimetype first, stored, with no extra field.
  {
    zip_source_t* source = zip_source_buffer(out, kEpubMimetype.data(), kEpubMimetype.size(), 0);
    zip_int64_t index = source ? zip_file_add(out, "mimetype", source, 0) : -1;
    if (index < 0) {
      zip_source_free(source);
      return write_failure("mimetype");
    }
    auto to = static_cast<zip_uint64_t>(index);
    zip_stat_t st;
    if (zip_set_file_compression(out, to, ZIP_CM_STORE, 0) < 0) return write_failure("mimetype");
    if (zip_stat(in, "mimetype", ZIP_FL_ENC_RAW, &st) == 0 && (st.valid & ZIP_STAT_MTIME)) {
      zip_file_set_mtime(out, to, st.mtime, 0);
    }
  }

  // Every other entry in its order: the chapters made anew, the rest
  // copied as they are compressed.
  std::size_t next_chapter = 0;
  for (zip_uint64_t i = 0; i < is_chapter.size(); ++i) {
    std::string_view name = Entry_name(in, i);
    if (name == "mimetype") continue;
    zip_source_t* source = nullptr;
    Chapter* chapter = nullptr;
    if (is_chapter[i]) {
      chapter = &work.chapters[next_chapter++];
      source = zip_source_function(out, Chapter_source, chapter);
    } else {
      source = zip_source_zip(out, in, i, 0, 0, -1);
    }
    if (!source) return write_failure(name);
    zip_int64_t index = zip_file_add(out, std::string(name).c_str(), source, ZIP_FL_ENC_GUESS);
    if (index < 0) {
      zip_source_free(source);
      return write_failure(name);
    }
    auto to = static_cast<zip_uint64_t>(index);
    if (!Copy_entry_fields(in, i, out, to)) return write_failure(name);
    // A stored entry is copied stored (libzip would deflate it otherwise);
    // a compressed one as it is compressed.
    zip_stat_t st;
    bool stored = chapter ? chapter->stored
                          : zip_stat_index(in, i, 0, &st) == 0 && (st.valid & ZIP_STAT_COMP_METHOD) &&
                                st.comp_method == ZIP_CM_STORE;
    if ((chapter || stored) &&
        zip_set_file_compression(out, to, stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0) < 0) {
      return write_failure(name);
    }
  }
  int comment_length = 0;
  const char* comment = zip_get_archive_comment(in, &comment_length, ZIP_FL_ENC_RAW);
  if (comment && comment_length > 0 &&
      zip_set_archive_comment(out, comment, static_cast<zip_uint16_t>(comment_length)) < 0) {
    return Failure("the archive's comment cannot be written");
  }

  if (zip_close(out) < 0) {
    if (!work.error.empty()) return Failure(work.error);
    return Failure(std::string("the book cannot be written (") + zip_strerror(out) + ")");
  }
  output.release();  // zip_close freed it
  return {std::move(sink.bytes), {}};
}
