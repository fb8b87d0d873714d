#pragma once
// An archive that libzip writes straight into a string, so that the bytes
// of a book written are held once.

#include <zip.h>

#include <string>

struct Zip_sink {
  std::string bytes;       // the archive, once libzip has committed it
  std::string pending;     // what libzip is writing
  zip_uint64_t offset = 0; // where libzip writes next, or reads
  bool committed = false;
  std::size_t expected = 0;  // room made for the archive at the start
  zip_error_t error{};

  Zip_sink() { zip_error_init(&error); }
  Zip_sink(const Zip_sink&) = delete;
  Zip_sink& operator=(const Zip_sink&) = delete;
  ~Zip_sink() { zip_error_fini(&error); }
};

// A libzip source over `sink` (which must outlive it) to open with
// zip_open_from_source(..., ZIP_CREATE | ZIP_TRUNCATE, ...); the archive
// is in sink.bytes after zip_close.
zip_source_t* Zip_sink_source(Zip_sink& sink, zip_error_t* error);
