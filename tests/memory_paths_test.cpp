// The platform's ways to memory that save page faults: a large block for
// a whole input, and a file's mapped pages mapped in ahead.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <utility>

#include "platform/big_block.h"
#include "platform/mapped_files.h"
#include "scratch.h"

namespace {

TEST(BigBlock, HoldsWhatIsWrittenAndMovesItsOwnership) {
  for (const std::size_t size : {std::size_t{1}, std::size_t{4096}, std::size_t{(2 << 20) + 1}}) {
    Big_block block(size);
    ASSERT_NE(block.data(), nullptr) << size;
    EXPECT_EQ(block.size(), size);
    std::memset(block.data(), 'x', size);
    block.data()[size - 1] = 'y';
    Big_block moved(std::move(block));
    EXPECT_EQ(block.data(), nullptr);
    EXPECT_EQ(block.size(), 0u);
    EXPECT_EQ(std::string(moved.data(), moved.size()), std::string(size - 1, 'x') + "y");
    Big_block other(16);
    other = std::move(moved);  // other's own memory goes
    EXPECT_EQ(other.size(), size);
    EXPECT_EQ(other.data()[size - 1], 'y');
  }
  const Big_block none(0);
  EXPECT_EQ(none.data(), nullptr);
}

TEST(PopulateMappings, OnlyAMappedFileWithinTheSize) {
  Scratch scratch;
  const std::string mapped = scratch.path("mapped.bin"), unmapped = scratch.path("unmapped.bin");
  const std::string bytes(3 * 4096 + 17, 'a');
  Spit(mapped, bytes);
  Spit(unmapped, bytes);
  const int fd = open(mapped.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  void* p = mmap(nullptr, bytes.size(), PROT_READ, MAP_PRIVATE, fd, 0);
  close(fd);
  ASSERT_NE(p, MAP_FAILED);
#ifdef MADV_POPULATE_READ
  EXPECT_TRUE(Populate_mappings(mapped, bytes.size()));
#endif
  EXPECT_FALSE(Populate_mappings(mapped, bytes.size() - 1));  // larger than asked for
  EXPECT_FALSE(Populate_mappings(unmapped, bytes.size()));    // not mapped
  EXPECT_FALSE(Populate_mappings(scratch.path("no such file"), bytes.size()));
  EXPECT_FALSE(Populate_mappings(scratch.dir.string(), bytes.size()));  // a folder
  // The mapping reads as before.
  EXPECT_EQ(std::string(static_cast<const char*>(p), bytes.size()), bytes);
  munmap(p, bytes.size());
}

}  // namespace
