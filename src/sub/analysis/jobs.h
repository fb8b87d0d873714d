#pragma once
// Work on every core: a batch of tasks is done by a small pool of threads
// started once and reused, and by the calling thread.

#include <cstddef>
#include <functional>

// The most threads used, whatever the machine has.
inline constexpr unsigned kMaxJobs = 16;

// Sets the number of threads that work on one batch (1: the calling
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
