// The program's operator new and delete, over malloc and free, with one
// allocation made to fail when failing_new::Fail_one asks for it. Every
// form that pairs with malloc and free is replaced, so that a sanitizer
// sees matching calls.

#include "failing_new.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> g_from{0};  // 0: nothing is counted
std::atomic<long> g_left{0};         // counted allocations still let through
std::atomic<bool> g_failed{false};
thread_local bool t_spared = false;

void* Allocate(std::size_t bytes) {
  const std::size_t from = g_from.load(std::memory_order_relaxed);
  if (from != 0 && bytes >= from && !t_spared && g_left.fetch_sub(1) == 0) {
    g_failed = true;
    throw std::bad_alloc();
  }
  if (void* p = std::malloc(bytes == 0 ? 1 : bytes)) return p;
  throw std::bad_alloc();
}

void* Allocate_or_null(std::size_t bytes) noexcept {
  try {
    return Allocate(bytes);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace

namespace failing_new {

void Fail_one(std::size_t bytes, int skip) {
  g_failed = false;
  g_left = skip;
  g_from = bytes;
}

bool Stop() {
  g_from = 0;
  return g_failed;
}

void Spare_this_thread(bool spared) { t_spared = spared; }

}  // namespace failing_new

void* operator new(std::size_t bytes) { return Allocate(bytes); }
void* operator new[](std::size_t bytes) { return Allocate(bytes); }
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept { return Allocate_or_null(bytes); }
void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept { return Allocate_or_null(bytes); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
