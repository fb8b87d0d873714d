#include "platform/big_block.h"

#include <new>

// Large pages on Windows need a privilege that users do not have: the
// block is ordinary memory.
Big_block::Big_block(std::size_t size) {
  if (size == 0) return;
  data_ = new char[size];
  size_ = size;
  mapped_ = data_;
  mapped_size_ = size;
}

void Big_block::Give_back(void* mapped, std::size_t) noexcept { delete[] static_cast<char*>(mapped); }
