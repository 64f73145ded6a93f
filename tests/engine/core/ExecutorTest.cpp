/*
 * Checks two ways of running posted tasks: a manual queue that runs them on the calling thread
 * when told, and a thread pool that runs them on workers. The manual tests post closures, pump the
 * queue and compare run counts with what is still pending, while sleeping just adds to a total.
 * The pool test relies on destruction to drain the queue before its counters are read. The last
 * test moves the process-wide main-thread mark and puts it back.
 */
#include "engine/core/Executor.h"

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/ManualExecutor.h"
#include "engine/core/ThreadPoolExecutor.h"

namespace engine {
namespace {

using std::chrono::milliseconds;

TEST(ManualExecutorTest, RunsQueuedTasksWhenTold) {
  ManualExecutor executor;
  std::vector<std::string> ran;
  executor.Post([&] { ran.push_back("a"); });
  executor.Post([&] {
    ran.push_back("b");
    executor.Post([&] { ran.push_back("c"); });  // waits for the next run
  });
  // An empty task is dropped rather than queued, so the pending count below is 2 and not 3.
  executor.Post({});
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(executor.PendingCount(), 2);
  // A single run covers the tasks queued when it began; "c", posted by "b" meanwhile, stays
  // pending.
  EXPECT_EQ(executor.RunPending(), 2);
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(executor.PendingCount(), 1);
  EXPECT_EQ(executor.RunAll(), 1);
  EXPECT_EQ(ran.back(), "c");
  EXPECT_EQ(executor.RunPending(), 0);
}

TEST(ManualExecutorTest, SleepIsCountedNotWaited) {
  ManualExecutor executor;
  int polls = 0;
  executor.Post([&] {
    while (polls < 3) {
      ++polls;
      executor.Sleep(milliseconds(32));
    }
  });
  executor.RunAll();
  EXPECT_EQ(polls, 3);
  // Three polls of 32 ms each add up to 96 ms.
  EXPECT_EQ(executor.SleptTotal(), milliseconds(96));

  std::vector<milliseconds> asked;
  ManualExecutor injected([&](milliseconds d) { asked.push_back(d); });
  injected.Sleep(milliseconds(5));
  EXPECT_EQ(asked, (std::vector<milliseconds>{milliseconds(5)}));
}

TEST(ManualExecutorTest, RunAllStopsAtTheLimit) {
  ManualExecutor executor;
  // The task reposts itself, so the queue would not empty; the limit of 50 ends the run with the
  // latest repost still waiting.
  std::function<void()> again = [&] { executor.Post(again); };
  executor.Post(again);
  EXPECT_EQ(executor.RunAll(50), 50);
  EXPECT_EQ(executor.PendingCount(), 1);
}

TEST(ThreadPoolExecutorTest, RunsEveryTaskOffTheMainThreadBeforeDestruction) {
  std::atomic<int> count{0};
  std::atomic<int> onMain{0};
  {
    // The inner scope makes the pool's destructor finish before the counters are read, and the
    // counters are declared outside it so that they outlive the workers.
    ThreadPoolExecutor pool(3, [&](milliseconds) {});
    for (int i = 0; i < 100; ++i) {
      pool.Post([&] {
        ++count;
        if (IsMainThread()) ++onMain;
      });
    }
    // The throwing task adds nothing to the count: 100 from the loop plus 1 posted after it makes
    // 101.
    pool.Post([] { throw std::runtime_error("boom"); });  // logged; the workers go on
    pool.Post([&] { ++count; });
  }  // joins after draining the queue
  EXPECT_EQ(count.load(), 101);
  EXPECT_EQ(onMain.load(), 0);
}

TEST(MainThreadTest, MarkMovesTheMainThread) {
  EXPECT_TRUE(IsMainThread());
  bool otherBefore = true, otherAfter = false;
  std::thread other([&] {
    otherBefore = IsMainThread();
    MarkMainThread();
    otherAfter = IsMainThread();
  });
  other.join();
  EXPECT_FALSE(otherBefore);
  EXPECT_TRUE(otherAfter);
  EXPECT_FALSE(IsMainThread());
  // Takes the mark back from the finished thread; otherwise later tests in this process would see
  // no main thread.
  MarkMainThread();
  EXPECT_TRUE(IsMainThread());
}

}  // namespace
}  // namespace engine
