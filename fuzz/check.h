#pragma once
// What the fuzz targets share: a check that ends the run with a message
// (libFuzzer and the corpus replay both report an abort as a failure), and
// the input seen as bytes.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

[[noreturn]] inline void Fuzz_check_failed(const char* what, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, what);
  std::fflush(stderr);
  std::abort();
}

// Unlike assert, never compiled out: the property is the point of a target.
#define FUZZ_CHECK(condition) \
  ((condition) ? static_cast<void>(0) : Fuzz_check_failed(#condition, __FILE__, __LINE__))

inline std::string_view Fuzz_bytes(const std::uint8_t* data, std::size_t size) {
  return size == 0 ? std::string_view() : std::string_view(reinterpret_cast<const char*>(data), size);
}

// The entry point of every target, libFuzzer's or the replay's main.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
