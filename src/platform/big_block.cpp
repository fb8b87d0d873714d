/*
 * Frees a block's memory and hands it over on a move.
 */
#include "platform/big_block.h"

#include <utility>

Big_block::~Big_block() { Give_back(mapped_, mapped_size_); }

// The source is left null and empty, so its destructor gives nothing back.
Big_block::Big_block(Big_block&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      mapped_(std::exchange(other.mapped_, nullptr)),
      mapped_size_(std::exchange(other.mapped_size_, 0)) {}

Big_block& Big_block::operator=(Big_block&& other) noexcept {
  if (this != &other) {
    // The old memory goes before its address is overwritten.
    Give_back(mapped_, mapped_size_);
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    mapped_ = std::exchange(other.mapped_, nullptr);
    mapped_size_ = std::exchange(other.mapped_size_, 0);
  }
  return *this;
}
