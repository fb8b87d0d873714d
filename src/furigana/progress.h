#pragma once
// One line on a terminal that tells how far a long run has come: bytes
// done, the share of the whole when its size is known, the speed and the
// time left. It updates itself in place and goes away at the end; it is
// never written where standard error is not a terminal.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

// Input from this size on gets the line (for input of unknown size, from
// when this much has been read).
inline constexpr std::uint64_t kProgressFrom = 4 << 20;

struct Progress {
  bool on = false;                     // a terminal, and not --quiet
  std::optional<std::uint64_t> total;  // the input's size, when known
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point drawn;  // when the line was last drawn
  std::size_t width = 0;  // of the line shown, 0 while none is
};

/// A progress line for input of `total` bytes (nullopt: unknown) when
/// `wanted` and standard error is a terminal.
Progress Start_progress(bool wanted, std::optional<std::uint64_t> total);

/// `done` bytes are done: draws the line when it is due (at once the first
/// time, then at most a few times a second).
void Advance(Progress& progress, std::uint64_t done);

/// Takes the line away, if one is shown.
void Finish(Progress& progress);

/// The text of the line, without the prefix "furigana: ", after `seconds`.
std::string Progress_text(std::uint64_t done, std::optional<std::uint64_t> total, double seconds);
