#pragma once
// Long texts on every core: the text is cut into parts at the ends of its
// chunks (which are analysed independently anyway), the parts are done by
// a small pool of threads started once and reused, and their results are
// joined in order, so that the output is the same byte for byte.

#include <cstddef>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

// Texts shorter than this are done on the calling thread alone: starting
// work on other threads would cost more than it saves.
inline constexpr std::size_t kParallelMin = 256 * 1024;

// The most threads used, whatever the machine has.
inline constexpr unsigned kMaxJobs = 16;

// Sets the number of threads that work on one long text (1: the calling
// thread alone; 0: as many as the machine has cores, at most kMaxJobs).
void Set_jobs(unsigned jobs);
unsigned Jobs();

// Runs task(0) ... task(count - 1), on the pool and the calling thread, and
// returns when all are done. A task may throw (memory runs out, say): the
// first exception is thrown again on the calling thread once no thread is
// running a task of the batch any more; tasks not begun by then are
// skipped, and the pool takes the next batch as usual. On the calling
// thread alone (one thread, one task, a batch inside another) the
// exception goes up at once and the tasks after it are not run.
void Run_tasks(std::size_t count, const std::function<void(std::size_t)>& task);

// [begin, end) of the parts `text` is done in: one part for a short text or
// one thread; otherwise parts of whole chunks, a few per thread.
std::vector<std::pair<std::size_t, std::size_t>> Plan_parts(std::string_view text);
