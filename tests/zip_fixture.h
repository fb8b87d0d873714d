/*
 * Builds ZIP archives in memory from a list of Zip_entry and reads archive bytes back into the
 * same type, so that what went in can be compared with what came out. Make_zip lets libzip write
 * into a growable buffer and copies the bytes out once the archive is closed. Read_zip opens the
 * bytes read-only and reads each entry twice, compressed and decompressed. Both report failures to
 * open an archive or add or read an entry as std::runtime_error.
 */
#pragma once
// Small ZIP archives made and taken apart in memory with libzip, for the
// tests of books.

#include <zip.h>

#include <cstdint>
#include <ctime>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The round trip is not symmetrical: Make_zip ignores raw and attributes, and Read_zip leaves
// level at 0.
struct Zip_entry {
  std::string name;
  std::string content;
  bool stored = false;        // else deflated
  int level = 0;              // the deflate level; 0: libzip's default
  std::time_t mtime = 1700000000;
  std::string extra;          // an extra field 0xCAFE (local and central) when not empty
  std::string comment;
  std::uint32_t attributes = 0;  // the external attributes, as read back (Unix mode << 16)
  // Read back: the compressed bytes as the archive holds them.
  std::string raw;

  Zip_entry() = default;
  Zip_entry(std::string n, std::string c, bool s = false, int l = 0, std::time_t t = 1700000000,
            std::string e = {}, std::string m = {})
      : name(std::move(n)), content(std::move(c)), stored(s), level(l), mtime(t), extra(std::move(e)),
        comment(std::move(m)) {}
};

// An archive of `entries`, in their order.
inline std::string Make_zip(const std::vector<Zip_entry>& entries, std::string_view archive_comment = {}) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  // The archive takes over one reference to the buffer and drops it on closing. This second one
  // keeps the buffer alive for reading the result, until zip_source_free below.
  zip_source_keep(buffer);
  zip_t* za = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  if (!za) throw std::runtime_error("zip_open_from_source");
  for (const auto& e : entries) {
    // The content is not copied; libzip reads it during zip_close, so the entries must stay
    // unchanged until then.
    zip_source_t* s = zip_source_buffer(za, e.content.data(), e.content.size(), 0);
    // Without the overwrite flag a name already in the archive is refused, so duplicate entries
    // end in the exception.
    zip_int64_t i = zip_file_add(za, e.name.c_str(), s, ZIP_FL_ENC_GUESS);
    if (i < 0) throw std::runtime_error("zip_file_add " + e.name);
    auto index = static_cast<zip_uint64_t>(i);
    zip_set_file_compression(za, index, e.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, static_cast<zip_uint32_t>(e.level));
    zip_file_set_mtime(za, index, e.mtime, 0);
    // A folder, as Info-ZIP marks one (drwxr-xr-x); files rw-r--r--.
    bool folder = !e.name.empty() && e.name.back() == '/';
    // The Unix mode sits in the upper 16 bits: 0100644 is 0x81A4, which gives 0x81A40000 for a
    // file, and a folder gets 0x41ED0000.
    zip_file_set_external_attributes(za, index, 0, ZIP_OPSYS_UNIX, (folder ? 040755u : 0100644u) << 16);
    if (!e.extra.empty()) {
      zip_file_extra_field_set(za, index, 0xCAFE, ZIP_EXTRA_FIELD_NEW,
                               reinterpret_cast<const zip_uint8_t*>(e.extra.data()),
                               static_cast<zip_uint16_t>(e.extra.size()), ZIP_FL_LOCAL | ZIP_FL_CENTRAL);
    }
    if (!e.comment.empty()) {
      zip_file_set_comment(za, index, e.comment.data(), static_cast<zip_uint16_t>(e.comment.size()), 0);
    }
  }
  if (!archive_comment.empty()) {
    zip_set_archive_comment(za, archive_comment.data(), static_cast<zip_uint16_t>(archive_comment.size()));
  }
  // Compression and writing happen here, so the buffer has its final size only afterwards.
  if (zip_close(za) < 0) throw std::runtime_error(std::string("zip_close: ") + zip_strerror(za));
  zip_stat_t st;
  zip_source_stat(buffer, &st);
  std::string bytes(static_cast<std::size_t>(st.size), '\0');
  zip_source_open(buffer);
  zip_source_read(buffer, bytes.data(), st.size);
  zip_source_close(buffer);
  zip_source_free(buffer);
  return bytes;
}

// The entries of an archive, in their order, with their content, their
// compressed bytes, method, time, extra field 0xCAFE and comment.
inline std::vector<Zip_entry> Read_zip(std::string_view bytes, std::string* archive_comment = nullptr) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  zip_t* za = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (!za) {
    // After a failed open the source still belongs to the caller; after a successful one the
    // archive owns it.
    zip_source_free(source);
    throw std::runtime_error(std::string("not a zip: ") + zip_error_strerror(&error));
  }
  std::vector<Zip_entry> entries;
  for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(zip_get_num_entries(za, 0)); ++i) {
    Zip_entry e;
    e.name = zip_get_name(za, i, ZIP_FL_ENC_RAW);
    zip_stat_t st;
    zip_stat_index(za, i, 0, &st);
    e.stored = st.comp_method == ZIP_CM_STORE;
    e.mtime = st.mtime;
    zip_uint8_t system = 0;
    zip_file_get_external_attributes(za, i, 0, &system, &e.attributes);
    // The first pass takes the bytes as the archive holds them, the second decompresses them. For
    // a stored entry raw and content come out equal.
    for (zip_flags_t flag : {ZIP_FL_COMPRESSED, zip_flags_t{0}}) {
      zip_file_t* f = zip_fopen_index(za, i, flag);
      if (!f) throw std::runtime_error("zip_fopen_index " + e.name);
      std::string& into = flag ? e.raw : e.content;
      char buffer[4096];
      zip_int64_t n;
      while ((n = zip_fread(f, buffer, sizeof buffer)) > 0) into.append(buffer, static_cast<std::size_t>(n));
      zip_fclose(f);
      // zip_fread gives 0 at the end and a negative value on an error such as a checksum mismatch.
      // The file is closed first, so the throw does not leave it open.
      if (n < 0) throw std::runtime_error("zip_fread " + e.name);
    }
    zip_uint16_t length = 0;
    // Takes the first such field of the local header. Without one the pointer is null and e.extra
    // stays empty.
    const zip_uint8_t* extra = zip_file_extra_field_get_by_id(za, i, 0xCAFE, 0, &length, ZIP_FL_LOCAL);
    if (extra) e.extra.assign(reinterpret_cast<const char*>(extra), length);
    zip_uint32_t comment_length = 0;
    const char* comment = zip_file_get_comment(za, i, &comment_length, ZIP_FL_ENC_RAW);
    if (comment) e.comment.assign(comment, comment_length);
    entries.push_back(std::move(e));
  }
  if (archive_comment) {
    int length = 0;
    const char* comment = zip_get_archive_comment(za, &length, ZIP_FL_ENC_RAW);
    // An archive without a comment clears the caller's string, so no earlier value remains.
    archive_comment->assign(comment ? comment : "", comment ? static_cast<std::size_t>(length) : 0);
  }
  // Nothing was changed, so the archive is dropped without writing; this releases the source too.
  zip_discard(za);
  return entries;
}
