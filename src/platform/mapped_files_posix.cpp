/*
 * Looks through /proc/self/maps for mappings of one regular file and has madvise fault in each
 * match. Where the headers lack MADV_POPULATE_READ, the whole search compiles away to a plain
 * false.
 */
#include "platform/mapped_files.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

bool Populate_mappings(const std::string& path, std::size_t max_size) {
#ifdef MADV_POPULATE_READ
  struct stat st {};
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  if (static_cast<std::uintmax_t>(st.st_size) > max_size) return false;
  // The kernel names a mapping by its device and inode and by the path it
  // resolves to; either one found is the file.
  const std::unique_ptr<char, decltype(&std::free)> resolved(realpath(path.c_str(), nullptr), &std::free);
  const std::unique_ptr<std::FILE, decltype(&std::fclose)> maps(std::fopen("/proc/self/maps", "r"), &std::fclose);
  if (!maps) return false;
  bool populated = false;
  // Room for a 4096-byte path and the fields in front of it.
  char line[4096 + 128];
  while (std::fgets(line, sizeof line, maps.get()) != nullptr) {
    std::uintptr_t start = 0, end = 0;
    unsigned dev_major = 0, dev_minor = 0;
    unsigned long long inode = 0;
    int name_at = 0;
    // start-end perms offset major:minor inode [path]
    if (std::sscanf(line, "%" SCNxPTR "-%" SCNxPTR " %*s %*s %x:%x %llu %n", &start, &end, &dev_major, &dev_minor,
                    &inode, &name_at) < 5) {
      continue;
    }
    // %n stored where the path begins; sscanf does not count it, so five conversions are a full
    // match. An anonymous mapping leaves an empty name.
    std::string_view name(line + name_at);
    while (!name.empty() && (name.back() == '\n' || name.back() == ' ')) name.remove_suffix(1);
    const bool same_file = (dev_major == major(st.st_dev) && dev_minor == minor(st.st_dev) && inode == st.st_ino) ||
                           (resolved && name == resolved.get());
    if (!same_file || end <= start) continue;
    // One file may be mapped in several pieces, a line for each, so the loop goes on after a
    // success; one success is enough for true.
    if (madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_READ) == 0) populated = true;
  }
  return populated;
#else
  (void)path;
  (void)max_size;
  return false;
#endif
}
