#pragma once

#include <cstddef>

// One large buffer (a whole input file read at once), in the system's
// large pages where it has them: filling 2 MiB then costs one page fault
// instead of 512, and a fault is dear on a virtual machine. Its bytes are
// not cleared. Move-only; freed when it goes.
class Big_block {
 public:
  Big_block() = default;
  // Throws std::bad_alloc when the memory cannot be had.
  explicit Big_block(std::size_t size);
  ~Big_block();
  Big_block(Big_block&& other) noexcept;
  Big_block& operator=(Big_block&& other) noexcept;
  Big_block(const Big_block&) = delete;
  Big_block& operator=(const Big_block&) = delete;

  char* data() const { return data_; }
  std::size_t size() const { return size_; }

 private:
  // Gives the system's memory back (big_block_posix.cpp, big_block_win.cpp).
  static void Give_back(void* mapped, std::size_t mapped_size) noexcept;

  char* data_ = nullptr;
  std::size_t size_ = 0;
  void* mapped_ = nullptr;  // what the system gave, to give back
  std::size_t mapped_size_ = 0;
};
