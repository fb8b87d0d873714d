/*
 * Answers libzip's source commands from two strings: writes go to `pending`, and a commit moves
 * that to `bytes`, which reads and the size come from. One offset serves reading and writing, and
 * opening or beginning a write sets it to zero. Failures are kept in the sink's error, which
 * libzip fetches with ZIP_SOURCE_ERROR.
 */
#include "documents/zip_sink.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

zip_int64_t Sink_command(void* user, void* data, zip_uint64_t length, zip_source_cmd_t command) {
  Zip_sink& sink = *static_cast<Zip_sink*>(user);
  switch (command) {
    case ZIP_SOURCE_SUPPORTS:
      return ZIP_SOURCE_SUPPORTS_WRITABLE;
    case ZIP_SOURCE_STAT: {
      // Before the first commit there is no archive yet: libzip makes one.
      if (!sink.committed) {
        // ZIP_ER_READ with ENOENT tells libzip that the archive does not exist, rather than that
        // it cannot be read.
        zip_error_set(&sink.error, ZIP_ER_READ, ENOENT);
        return -1;
      }
      auto* st = static_cast<zip_stat_t*>(data);
      zip_stat_init(st);
      st->valid = ZIP_STAT_SIZE;
      st->size = sink.bytes.size();
      return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_OPEN:
      sink.offset = 0;
      return 0;
    case ZIP_SOURCE_READ: {
      zip_uint64_t size = sink.bytes.size();
      // With 10 bytes and the offset at 8, a request for 5 gets 2; at the end it gets 0, the end
      // of the data.
      zip_uint64_t n = sink.offset < size ? std::min(length, size - sink.offset) : 0;
      std::memcpy(data, sink.bytes.data() + sink.offset, n);
      sink.offset += n;
      return static_cast<zip_int64_t>(n);
    }
    case ZIP_SOURCE_SEEK:
    case ZIP_SOURCE_SEEK_WRITE: {
      // A seek is bounded by the string it moves in, and one from the end counts from that
      // string's size.
      bool writing = command == ZIP_SOURCE_SEEK_WRITE;
      zip_int64_t at = zip_source_seek_compute_offset(
          sink.offset, writing ? sink.pending.size() : sink.bytes.size(), data, length, &sink.error);
      if (at < 0) return -1;
      sink.offset = static_cast<zip_uint64_t>(at);
      return 0;
    }
    case ZIP_SOURCE_TELL:
    case ZIP_SOURCE_TELL_WRITE:
      return static_cast<zip_int64_t>(sink.offset);
    case ZIP_SOURCE_CLOSE:
      return 0;
    case ZIP_SOURCE_BEGIN_WRITE:
      sink.pending.clear();
      sink.pending.reserve(sink.expected);
      sink.offset = 0;
      return 0;
    case ZIP_SOURCE_WRITE: {
      // Mostly at the end; libzip goes back to fill in a header's sizes.
      std::size_t at = static_cast<std::size_t>(sink.offset);
      std::size_t n = static_cast<std::size_t>(length);
      // Grows only past the end: with 100 bytes pending, 4 at 20 overwrite in place, and 4 at 98
      // make it 102.
      if (sink.pending.size() < at + n) sink.pending.resize(at + n);
      std::memcpy(sink.pending.data() + at, data, n);
      sink.offset += length;
      return static_cast<zip_int64_t>(length);
    }
    case ZIP_SOURCE_COMMIT_WRITE:
      sink.bytes = std::move(sink.pending);
      sink.pending = std::string();
      sink.committed = true;
      return 0;
    case ZIP_SOURCE_ROLLBACK_WRITE:
      // `bytes` keeps what was last committed.
      sink.pending = std::string();
      return 0;
    case ZIP_SOURCE_REMOVE:
      sink.bytes = std::string();
      sink.committed = false;
      return 0;
    case ZIP_SOURCE_ERROR:
      return zip_error_to_data(&sink.error, data, length);
    case ZIP_SOURCE_FREE:
      // The sink is the caller's, so nothing is freed here.
      return 0;
    default:
      zip_error_set(&sink.error, ZIP_ER_OPNOTSUPP, 0);
      return -1;
  }
}

}  // namespace

zip_source_t* Zip_sink_source(Zip_sink& sink, zip_error_t* error) {
  return zip_source_function_create(Sink_command, &sink, error);
}
