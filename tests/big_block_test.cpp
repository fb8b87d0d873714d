// The platform's large block for a whole input.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

#include "platform/big_block.h"

namespace {

TEST(BigBlock, HoldsWhatIsWrittenAndMovesItsOwnership) {
  // The last size is 2 MiB plus one byte, 2097153.
  for (const std::size_t size : {std::size_t{1}, std::size_t{4096}, std::size_t{(2 << 20) + 1}}) {
    Big_block block(size);
    ASSERT_NE(block.data(), nullptr) << size;
    EXPECT_EQ(block.size(), size);
    std::memset(block.data(), 'x', size);
    // A different last byte shows that the block is writable to its very end and that the moves
    // keep its contents.
    block.data()[size - 1] = 'y';
    Big_block moved(std::move(block));
    // Reading the moved-from block is deliberate: it must be left empty.
    EXPECT_EQ(block.data(), nullptr);
    EXPECT_EQ(block.size(), 0u);
    EXPECT_EQ(std::string(moved.data(), moved.size()), std::string(size - 1, 'x') + "y");
    Big_block other(16);
    other = std::move(moved);  // other's own memory goes
    EXPECT_EQ(other.size(), size);
    EXPECT_EQ(other.data()[size - 1], 'y');
  }
  // A size of zero must give a null pointer.
  const Big_block none(0);
  EXPECT_EQ(none.data(), nullptr);
}

}  // namespace
