/*
 * Keeps one line on standard error that shows how far a run has come, redrawn in place by a
 * leading carriage return. Start_progress decides whether it may appear, Advance formats and
 * redraws it, and Finish blanks it out. They share the Progress record, whose width is zero while
 * nothing is shown: the first draw then skips the time limit, and Finish has nothing to do.
 */
#include "furigana/progress.h"

#include <algorithm>
#include <cstdio>

#include "platform/console.h"

namespace {

constexpr auto kEvery = std::chrono::milliseconds(200);

void Show(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

std::string Megabytes(std::uint64_t bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / 1e6);
  return text;
}

}  // namespace

Progress Start_progress(bool wanted, std::optional<std::uint64_t> total) {
  Progress progress;
  progress.on = wanted && Stderr_is_terminal() && (!total || *total >= kProgressFrom);
  progress.total = total;
  return progress;
}

std::string Progress_text(std::uint64_t done, std::optional<std::uint64_t> total, double seconds) {
  std::string text = Megabytes(done);
  if (total) {
    text += " of " + Megabytes(*total);
    // A total of zero gets no share, as that would divide by zero; the division drops the
    // fraction, so 2 of 3 bytes give 66%.
    if (*total > 0) text += " (" + std::to_string(done * 100 / *total) + "%)";
  }
  // The speed once there is something to measure it by.
  if (seconds >= 0.1 && done > 0) {
    const double rate = static_cast<double>(done) / seconds;
    char figures[64];
    std::snprintf(figures, sizeof figures, ", %.1f MB/s", rate / 1e6);
    text += figures;
    // The subtraction is unsigned and would wrap to a huge time left if done had passed the total.
    if (total && *total >= done) {
      std::snprintf(figures, sizeof figures, ", %.0f s left", static_cast<double>(*total - done) / rate);
      text += figures;
    }
  }
  return text;
}

void Advance(Progress& progress, std::uint64_t done) {
  if (!progress.on || (!progress.total && done < kProgressFrom)) return;
  const auto now = std::chrono::steady_clock::now();
  if (progress.width != 0 && now - progress.drawn < kEvery) return;
  progress.drawn = now;
  const std::chrono::duration<double> seconds = now - progress.start;
  std::string line = "furigana: " + Progress_text(done, progress.total, seconds.count());
  const std::size_t width = line.size();
  // Blanks over what a longer line before left.
  if (width < progress.width) line.append(progress.width - width, ' ');
  line.insert(line.begin(), '\r');
  Show(line);
  // The widest line so far is kept: after 40 and then 35 characters it stays 40, the columns
  // Finish has to blank.
  progress.width = std::max(width, progress.width);
}

void Finish(Progress& progress) {
  if (progress.width == 0) return;
  std::string blank(progress.width + 2, ' ');
  blank.front() = '\r';
  blank.back() = '\r';
  Show(blank);
  progress.width = 0;
}
