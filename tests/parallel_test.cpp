// Long texts done on several threads come out byte for byte as on one.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <numeric>
#include <random>
#include <stdexcept>
#include <thread>

#include "fixture_table.h"
#include "sub/analysis/jobs.h"
#include "sub/analysis/segmentation.h"
#include "sub/output/gokana.h"
#include "sub/output/preview.h"

namespace {

// Text of the kinds that meet at the ends of parts: CR LF (a long run of
// letters can cut a line between CR and LF), long lines without LF, kanji,
// numbers with counters, stray bytes.
std::string Mixed_text(std::size_t bytes, unsigned seed) {
  static const std::vector<std::string> pool = {
      "今日は良い天気なので、公園まで歩いて行きました。", "\r\n", "\n", "\t", "一人", "3月1日", "赤々と",
      std::string(127, 'a') + "\r\n", std::string(300, 'b'), "漢字", "\xff", "話し合い", " ", "。"};
  std::mt19937 random(seed);
  std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
  std::string text;
  while (text.size() < bytes) text += pool[pick(random)];
  return text;
}

class Parallel : public testing::Test {
 protected:
  void TearDown() override { Set_jobs(0); }
};

TEST_F(Parallel, GokanaAndThePreviewAreTheSameOnAnyNumberOfThreads) {
  const Csvlist& table = Builtin_table();
  for (unsigned seed : {1u, 2u}) {
    const std::string text = Mixed_text(kParallelMin * 3, seed);
    for (const Reading& readmode : {Reading{}, Improved_reading()}) {
      Set_jobs(1);
      const std::string one = Gokana(Ruby_config(), text, table, readmode);
      const std::string preview_one = html_preview(text, table, readmode);
      ASSERT_EQ(Plan_parts(text).size(), 1u);
      for (unsigned jobs : {2u, 3u, 8u}) {
        Set_jobs(jobs);
        ASSERT_GT(Plan_parts(text).size(), 1u);
        EXPECT_TRUE(Gokana(Ruby_config(), text, table, readmode) == one) << "jobs " << jobs;
        EXPECT_TRUE(html_preview(text, table, readmode) == preview_one) << "jobs " << jobs;
      }
    }
  }
}

TEST_F(Parallel, PartsEndAtTheEndsOfChunksAndCoverTheText) {
  const std::string text = Mixed_text(kParallelMin * 2, 7);
  Set_jobs(4);
  std::size_t expected = 0;
  std::vector<std::size_t> chunk_ends;
  for (std::size_t begin = 0; begin < text.size();) chunk_ends.push_back(begin = Chunk_end(text, begin));
  for (const auto& [begin, end] : Plan_parts(text)) {
    EXPECT_EQ(begin, expected);
    EXPECT_NE(std::find(chunk_ends.begin(), chunk_ends.end(), end), chunk_ends.end());
    expected = end;
  }
  EXPECT_EQ(expected, text.size());
  // A short text is one part, whatever the threads.
  EXPECT_EQ(Plan_parts(text.substr(0, kParallelMin - 1)).size(), 1u);
}

TEST_F(Parallel, TasksRunOnceEachAndBatchesFollowOneAnother) {
  Set_jobs(4);
  for (int batch = 0; batch < 200; ++batch) {
    std::vector<int> ran(37, 0);
    Run_tasks(ran.size(), [&](std::size_t i) { ++ran[i]; });
    ASSERT_EQ(std::count(ran.begin(), ran.end(), 1), 37) << "batch " << batch;
  }
}

TEST_F(Parallel, AThrowingTaskIsThrownAgainOnTheCallerWhenTheBatchIsOver) {
  // The task that throws is the second the calling thread runs, or the
  // first a worker runs. Each task takes a little while, so that the others
  // are still running when one throws.
  enum class Thrower { caller, worker };
  constexpr std::size_t kTasks = 37;
  for (unsigned jobs : {1u, 4u}) {
    Set_jobs(jobs);
    for (const Thrower thrower : {Thrower::caller, Thrower::worker}) {
      if (jobs == 1 && thrower == Thrower::worker) continue;
      const std::thread::id caller = std::this_thread::get_id();
      std::vector<std::atomic<int>> started(kTasks), finished(kTasks);
      std::atomic<bool> thrown{false};
      std::atomic<std::size_t> threw_at{kTasks};
      int caller_tasks = 0;  // only the calling thread counts
      const auto task = [&](std::size_t i) {
        ++started[i];
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
        const bool on_caller = std::this_thread::get_id() == caller;
        const bool chosen = thrower == Thrower::caller ? on_caller && ++caller_tasks == 2 : !on_caller;
        if (chosen && !thrown.exchange(true)) {
          threw_at = i;
          throw std::runtime_error("task " + std::to_string(i));
        }
        ++finished[i];
      };
      std::string what;
      try {
        Run_tasks(kTasks, task);
      } catch (const std::runtime_error& e) {
        what = e.what();
      }
      const std::string where = "jobs " + std::to_string(jobs) + (thrower == Thrower::caller ? ", caller" : ", worker");
      ASSERT_LT(threw_at.load(), kTasks) << where;
      EXPECT_EQ(what, "task " + std::to_string(threw_at.load())) << where;
      // Every task but the one that threw ran to its end or was never begun:
      // none is still running.
      for (std::size_t i = 0; i < kTasks; ++i) {
        EXPECT_LE(started[i].load(), 1) << where << ", task " << i;
        EXPECT_EQ(finished[i].load(), i == threw_at ? 0 : started[i].load()) << where << ", task " << i;
      }
      // On one thread the tasks after the one that threw are not run.
      if (jobs == 1) {
        for (std::size_t i = 0; i < kTasks; ++i) EXPECT_EQ(started[i].load(), i <= threw_at ? 1 : 0) << i;
      }
      // The pool takes the next batch whole.
      std::vector<std::atomic<int>> ran(kTasks);
      Run_tasks(kTasks, [&](std::size_t i) { ++ran[i]; });
      for (std::size_t i = 0; i < kTasks; ++i) EXPECT_EQ(ran[i].load(), 1) << where << ", next batch, task " << i;
    }
  }
}

// An ordered batch whose first task is slow: the others go on up to twice
// the threads, then wait their turn, and nothing is handed on before the
// first. Then the first ends as a task does (all are handed on, once each,
// in order), throws (the exception comes up, no more tasks begin), or is
// refused by deliver (false comes back, no more tasks begin), or deliver
// throws on it (the exception comes up, no more tasks begin).
TEST_F(Parallel, ASlowTaskHoldsTheOthersBackAtTwiceTheThreads) {
  enum class End { finishes, throws, refused, deliver_throws };
  constexpr std::size_t kTasks = 40;
  for (const unsigned jobs : {2u, 3u, 5u}) {
    for (const End end : {End::finishes, End::throws, End::refused, End::deliver_throws}) {
      const std::string where = "jobs " + std::to_string(jobs) + ", end " + std::to_string(static_cast<int>(end));
      Set_jobs(jobs);
      const std::size_t window = 2 * jobs;
      std::mutex m;
      std::condition_variable let_go_changed;
      bool let_go = false;
      std::size_t started = 0, finished = 0, most_ahead = 0;
      std::vector<int> runs(kTasks, 0);
      std::vector<std::size_t> delivered;
      const auto task = [&](std::size_t k) {
        std::unique_lock lock(m);
        ++started;
        ++runs[k];
        most_ahead = std::max(most_ahead, started - delivered.size());
        if (k == 0) {
          let_go_changed.wait(lock, [&] { return let_go; });
          if (end == End::throws) throw std::runtime_error("slow task");
        }
        ++finished;
      };
      const auto deliver = [&](std::size_t k) {
        const std::lock_guard lock(m);
        delivered.push_back(k);
        if (end == End::deliver_throws) throw std::runtime_error("deliver");
        return !(end == End::refused && k == 0);
      };
      std::optional<bool> result;
      std::string thrown;
      std::thread runner([&] {
        try {
          result = Run_tasks_in_order(kTasks, task, deliver);
        } catch (const std::runtime_error& e) {
          thrown = e.what();
        }
      });
      // Until the tasks after the first are done up to the window, and
      // every other thread has taken one beyond it and waits; or, as it
      // would be without the window, more have begun.
      for (;;) {
        {
          const std::lock_guard lock(m);
          if (started > window || (finished == window - 1 && Threads_waiting_their_turn() == jobs - 1)) break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      {
        const std::lock_guard lock(m);
        EXPECT_EQ(started, window) << where;
        EXPECT_EQ(finished, window - 1) << where;
        EXPECT_TRUE(delivered.empty()) << where;
        let_go = true;
      }
      let_go_changed.notify_all();
      runner.join();
      EXPECT_EQ(Threads_waiting_their_turn(), 0u) << where;
      EXPECT_LE(most_ahead, window) << where;
      std::vector<std::size_t> in_order(kTasks);
      std::iota(in_order.begin(), in_order.end(), std::size_t{0});
      std::vector<int> once(kTasks, 1), up_to_window(kTasks, 0);
      std::fill_n(up_to_window.begin(), window, 1);
      switch (end) {
        case End::finishes:
          EXPECT_EQ(result, std::optional<bool>(true)) << where;
          EXPECT_EQ(delivered, in_order) << where;
          EXPECT_EQ(runs, once) << where;
          break;
        case End::throws:
          EXPECT_EQ(thrown, "slow task") << where;
          EXPECT_TRUE(delivered.empty()) << where;
          EXPECT_EQ(runs, up_to_window) << where;
          break;
        case End::refused:
          EXPECT_EQ(result, std::optional<bool>(false)) << where;
          EXPECT_EQ(delivered, std::vector<std::size_t>{0}) << where;
          EXPECT_EQ(runs, up_to_window) << where;
          break;
        case End::deliver_throws:
          EXPECT_EQ(thrown, "deliver") << where;
          EXPECT_EQ(delivered, std::vector<std::size_t>{0}) << where;
          EXPECT_EQ(runs, up_to_window) << where;
          break;
      }
    }
  }
}

}  // namespace
