#include "platform/big_block.h"

#include <new>
#include <utility>

// Large pages on Windows need a privilege that users do not have: the
// block is ordinary memory.
Big_block::Big_block(std::size_t size) {
  if (size == 0) return;
  data_ = new char[size];
  size_ = size;
  mapped_ = data_;
  mapped_size_ = size;
}

Big_block::~Big_block() { delete[] static_cast<char*>(mapped_); }

Big_block::Big_block(Big_block&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      mapped_(std::exchange(other.mapped_, nullptr)),
      mapped_size_(std::exchange(other.mapped_size_, 0)) {}

Big_block& Big_block::operator=(Big_block&& other) noexcept {
  if (this != &other) {
    delete[] static_cast<char*>(mapped_);
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    mapped_ = std::exchange(other.mapped_, nullptr);
    mapped_size_ = std::exchange(other.mapped_size_, 0);
  }
  return *this;
}
