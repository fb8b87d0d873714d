#include "sub/analysis/jobs.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace {

std::atomic<unsigned> g_jobs{0};
std::atomic<unsigned> g_waiting_turn{0};

// Workers wait for a batch, take its tasks one by one, and go back to
// waiting. The pool lives as long as the process; its threads are never
// joined, as the process may end at any moment.
struct Pool {
  std::mutex batch;  // one batch at a time
  std::mutex m;
  std::condition_variable wake, done;
  const std::function<void(std::size_t)>* task = nullptr;
  std::size_t count = 0;
  std::atomic<std::size_t> next{0};
  std::size_t finished = 0;
  unsigned active = 0;   // workers taking part in the batch
  unsigned helpers = 0;  // how many workers the batch wants: those numbered below it take part
  std::uint64_t generation = 0;
  unsigned threads = 0;
  // The first exception a task of the batch threw, for the caller to
  // rethrow; once there is one, the tasks not yet begun are skipped.
  std::exception_ptr failure;
  std::atomic<bool> failed{false};

  // A worker takes part in a batch from the moment it reads the batch
  // under the lock until it has counted what it did; the caller returns
  // only when no worker is still taking part, so that no worker ever runs
  // a task of a batch that is over.
  void Work(std::uint64_t seen, unsigned number) {
    for (;;) {
      std::unique_lock lock(m);
      wake.wait(lock, [&] { return generation != seen; });
      seen = generation;
      // A pool grown for more threads than this batch wants keeps the
      // rest out of it.
      if (number >= helpers) continue;
      const auto* run = task;
      const std::size_t n = count;
      ++active;
      lock.unlock();
      const std::size_t did = run != nullptr ? Drain(*run, n) : 0;
      lock.lock();
      finished += did;
      --active;
      if (finished == count && active == 0) done.notify_all();
    }
  }

  // Takes tasks until none is left and returns how many it took, run or
  // skipped. An exception does not leave it: it is kept for the caller.
  std::size_t Drain(const std::function<void(std::size_t)>& run, std::size_t n) {
    std::size_t did = 0;
    for (std::size_t i = next++; i < n; i = next++) {
      if (!failed.load(std::memory_order_relaxed)) {
        try {
          run(i);
        } catch (...) {
          Keep(std::current_exception());
        }
      }
      ++did;
    }
    return did;
  }

  void Keep(std::exception_ptr e) {
    std::lock_guard lock(m);
    if (!failure) failure = std::move(e);
    failed = true;
  }

  void Grow(unsigned wanted) {
    for (; threads < wanted; ++threads) {
      std::uint64_t seen;
      {
        std::lock_guard lock(m);
        seen = generation;
      }
      std::thread([this, seen, number = threads] { Work(seen, number); }).detach();
    }
  }
};

Pool& The_pool() {
  static Pool* pool = new Pool;
  return *pool;
}

}  // namespace

void Set_jobs(unsigned jobs) { g_jobs = std::min(jobs, kMaxJobs); }

unsigned Jobs() {
  const unsigned jobs = g_jobs;
  if (jobs != 0) return jobs;
  // Asked once: the C library asks for every short text, and the system
  // reads a file to answer.
  static const unsigned cores = std::clamp(std::thread::hardware_concurrency(), 1u, kMaxJobs);
  return cores;
}

void Run_tasks(std::size_t count, const std::function<void(std::size_t)>& task) {
  const unsigned jobs = Jobs();
  Pool& pool = The_pool();
  std::unique_lock batch(pool.batch, std::try_to_lock);
  // One thread, one task, or a batch already running (a request nested in
  // another): the calling thread does it all.
  if (jobs <= 1 || count <= 1 || !batch.owns_lock()) {
    for (std::size_t i = 0; i < count; ++i) task(i);
    return;
  }
  pool.Grow(jobs - 1);
  {
    std::lock_guard lock(pool.m);
    pool.task = &task;
    pool.count = count;
    pool.helpers = jobs - 1;
    pool.next = 0;
    pool.finished = 0;
    pool.failure = nullptr;
    pool.failed = false;
    ++pool.generation;
  }
  pool.wake.notify_all();
  const std::size_t did = pool.Drain(task, count);
  std::unique_lock lock(pool.m);
  pool.finished += did;
  pool.done.wait(lock, [&] { return pool.finished == pool.count && pool.active == 0; });
  pool.task = nullptr;
  // No worker takes part in the batch any more: the exception of one of
  // its tasks can go up through the frames that the tasks used.
  if (const std::exception_ptr failure = std::exchange(pool.failure, nullptr)) {
    lock.unlock();
    std::rethrow_exception(failure);
  }
}

bool Run_tasks_in_order(std::size_t count, const std::function<void(std::size_t)>& task,
                        const std::function<bool(std::size_t)>& deliver) {
  const std::size_t window = 2 * std::size_t{Jobs()};
  std::mutex m;
  std::condition_variable turn;  // `next` moved on, or the batch stops
  std::vector<bool> done(count, false);
  std::size_t next = 0;     // the first task not yet handed on
  bool delivering = false;  // a thread is handing results on
  bool stopped = false;     // deliver said no more
  bool failed = false;      // a task or deliver threw
  // A task or deliver threw: the threads waiting their turn go, and no
  // more tasks begin.
  const auto fail = [&] {
    const std::lock_guard lock(m);
    failed = true;
    turn.notify_all();
  };
  // The tasks are taken in order (Run_tasks), so the task `next` is always
  // running or done: a thread that waits here is never waited for.
  Run_tasks(count, [&](std::size_t k) {
    {
      std::unique_lock lock(m);
      if (k >= next + window && !stopped && !failed) {
        ++g_waiting_turn;
        turn.wait(lock, [&] { return k < next + window || stopped || failed; });
        --g_waiting_turn;
      }
      if (stopped || failed) return;
    }
    try {
      task(k);
    } catch (...) {
      fail();
      throw;
    }
    std::unique_lock lock(m);
    done[k] = true;
    // One thread hands on, outside the lock, whatever is ready in order;
    // a task done meanwhile is found by it.
    if (delivering) return;
    delivering = true;
    while (next < count && done[next] && !stopped && !failed) {
      const std::size_t ready = next;
      lock.unlock();
      bool go_on = false;
      try {
        go_on = deliver(ready);
      } catch (...) {
        fail();
        const std::lock_guard relock(m);
        delivering = false;
        throw;
      }
      lock.lock();
      ++next;
      if (!go_on) stopped = true;
      turn.notify_all();
    }
    delivering = false;
  });
  return !stopped;
}

unsigned Threads_waiting_their_turn() { return g_waiting_turn; }
