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

// Runs task(0) ... task(count - 1) as Run_tasks does and hands their
// results on in order: deliver(k) is called once task(k) and every task
// before it are done, for k = 0, 1, ..., on one thread at a time (any of
// those running tasks), while the others go on with their tasks. A task
// begins only when fewer than 2 × Jobs() tasks before it are done but not
// yet handed on, so that a slow task holds the others back instead of
// letting their results pile up: the caller keeps at most 2 × Jobs()
// results. When deliver returns false, the tasks not yet begun are
// skipped and the result is false. An exception of a task or of deliver
// goes up as in Run_tasks, once no thread runs a task of the batch.
bool Run_tasks_in_order(std::size_t count, const std::function<void(std::size_t)>& task,
                        const std::function<bool(std::size_t)>& deliver);

// How many threads have taken a task of Run_tasks_in_order and wait for
// the results before it to be handed on: the tests tell by it that the
// pool has come to a stop behind a slow task.
unsigned Threads_waiting_their_turn();
