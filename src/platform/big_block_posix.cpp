#include "platform/big_block.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

namespace {

constexpr std::size_t kLargePage = std::size_t{2} << 20;

std::size_t Round_up(std::size_t n, std::size_t to) { return (n + to - 1) / to * to; }

}  // namespace

Big_block::Big_block(std::size_t size) {
  if (size == 0) return;
  // Mapped with room to start on a large page's boundary; the system backs
  // the aligned whole large pages with large pages (transparent huge pages
  // in "madvise" mode or "always"), and the rest with small ones.
  const std::size_t wanted = Round_up(size, kLargePage);
  if (wanted < size || wanted + kLargePage < wanted) throw std::bad_alloc();
  mapped_size_ = wanted + kLargePage;
  void* p = mmap(nullptr, mapped_size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) throw std::bad_alloc();
  mapped_ = p;
  const auto at = reinterpret_cast<std::uintptr_t>(p);
  data_ = reinterpret_cast<char*>(Round_up(at, kLargePage));
  size_ = size;
#ifdef MADV_HUGEPAGE
  // Only advice: where the system has no large pages, small ones serve.
  madvise(data_, wanted, MADV_HUGEPAGE);
#endif
}

void Big_block::Give_back(void* mapped, std::size_t mapped_size) noexcept {
  if (mapped != nullptr) munmap(mapped, mapped_size);
}
