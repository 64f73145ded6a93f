/*
 * Exercises three ways of running work one piece at a time: a queue of callbacks, a queue of
 * coroutines and a worker thread. The first two run on the test's own thread and move on when a
 * callback calls next or when a frame is stepped, so the tests compare the recorded order after
 * each step. The worker runs beside the test, which therefore joins it before checking what it
 * did, and uses semaphores where an exact interleaving matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <semaphore>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WorkSteps.h"
#include "foundation/ActionQueue.h"
#include "foundation/CoreLoop.h"
#include "foundation/CoroutineQueue.h"
#include "foundation/WorkerThread.h"
#include "tests/support/TestWorld.h"

namespace {

// Has no behaviour of its own; a CoroutineQueue needs a component to run its routines on, and the
// tests disable or deactivate this one.
class Runner : public engine::Component {};

class QueuesTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    CoreLoop::Init();
  }
  std::vector<std::string> ran;
};

TEST_F(QueuesTest, ActionQueueWaitsForEachCallbackToCallNext) {
  ActionQueue queue;
  std::function<void()> continueFirst;
  queue.Enqueue([&](std::function<void()> next) {
    ran.push_back("first");
    // Keeps next instead of calling it, so the entry stays open after the callback has returned.
    continueFirst = next;
  });
  queue.Enqueue([&](std::function<void()> next) {
    ran.push_back("second");
    next();
  });
  queue.Enqueue([&](std::function<void()>) { ran.push_back("third"); });
  EXPECT_EQ(ran, std::vector<std::string>{"first"}) << "later enqueues only append while one is open";
  EXPECT_TRUE(queue.IsRunning());

  // One call drains the rest: the second callback calls next itself, so the third runs before this
  // line returns.
  continueFirst();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "third"}));
  EXPECT_TRUE(queue.IsRunning()) << "the third never called next";
}

TEST_F(QueuesTest, ActionQueueLogsAThrowingCallbackAndTakesTheNext) {
  ActionQueue queue;
  queue.Enqueue([](std::function<void()>) { throw std::runtime_error("callback broke"); });
  // A throw counts as finishing, otherwise the queue would wait forever for a next that never
  // comes.
  EXPECT_FALSE(queue.IsRunning()) << "nothing else was queued";
  // A null callback is passed over and does not leave the queue running.
  queue.Enqueue(nullptr);
  EXPECT_FALSE(queue.IsRunning());
  queue.Enqueue([&](std::function<void()> next) {
    ran.push_back("after");
    next();
  });
  EXPECT_EQ(ran, std::vector<std::string>{"after"});
  EXPECT_FALSE(queue.IsRunning());
  EXPECT_EQ(log.Texts(engine::LogLevel::Exception), std::vector<std::string>{"callback broke"});
}

// The name is taken by value so that it lives in the coroutine's frame across suspensions. The
// list is a reference and has to outlive the routine; the fixture owns it.
engine::Routine Step(std::vector<std::string>& ran, std::string name, int frames) {
  ran.push_back(name + " begins");
  for (int i = 0; i < frames; ++i) co_await engine::NextFrame{};
  ran.push_back(name + " ends");
}

// Throws after a suspension, so the exception arises while a frame resumes the routine and not
// inside Enqueue.
engine::Routine Throws(std::vector<std::string>& ran) {
  ran.push_back("thrower begins");
  co_await engine::NextFrame{};
  throw std::runtime_error("routine broke");
}

TEST_F(QueuesTest, CoroutineQueueRunsRoutinesOneAfterAnother) {
  Runner& runner = engine::SceneObject::Create("Runner").AddComponent<Runner>();
  CoroutineQueue queue(&runner);
  queue.Enqueue(Step(ran, "a", 2));
  queue.Enqueue(Throws(ran));
  queue.Enqueue(Step(ran, "b", 1));
  EXPECT_EQ(ran, std::vector<std::string>{"a begins"}) << "the first step runs at once";
  EXPECT_TRUE(queue.IsRunning());

  Frames(1);
  // The first routine waits for two frames, so one frame adds nothing; the second ends it and
  // begins the thrower in the same frame.
  EXPECT_EQ(ran.size(), 1u);
  Frames(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"a begins", "a ends", "thrower begins"}));
  Frames(1);
  // The exception ends the thrower, is logged, and the next routine begins within that same frame.
  EXPECT_EQ(ran, (std::vector<std::string>{"a begins", "a ends", "thrower begins", "b begins"}));
  EXPECT_EQ(log.Texts(engine::LogLevel::Exception), std::vector<std::string>{"routine broke"});
  Frames(1);
  EXPECT_EQ(ran.back(), "b ends");
  EXPECT_FALSE(queue.IsRunning());
}

TEST_F(QueuesTest, CoroutineQueueDropsRoutinesWhileItsRunnerIsDisabled) {
  Runner& runner = engine::SceneObject::Create("Runner").AddComponent<Runner>();
  CoroutineQueue queue(&runner);
  runner.SetEnabled(false);
  queue.Enqueue(Step(ran, "dropped", 0));
  runner.SetEnabled(true);
  Frames(2);
  // A routine with no frames to wait would run to its end at once, so the empty list shows it was
  // discarded and not postponed.
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(queue.PendingCount(), 0u);
  queue.Enqueue(Step(ran, "kept", 0));
  EXPECT_EQ(ran, (std::vector<std::string>{"kept begins", "kept ends"}));
}

TEST_F(QueuesTest, CoroutineQueueStartsAgainAfterItsRunnerWasDeactivated) {
  Runner& runner = engine::SceneObject::Create("Runner").AddComponent<Runner>();
  CoroutineQueue queue(&runner);
  queue.Enqueue(Step(ran, "cut", 5));
  // Deactivating the object stops the routine halfway, so "cut ends" never appears. The queue must
  // not go on waiting for it, or the next routine would never begin.
  runner.Object().SetActive(false);
  runner.Object().SetActive(true);
  EXPECT_FALSE(queue.IsRunning());
  queue.Enqueue(Step(ran, "next", 0));
  EXPECT_EQ(ran, (std::vector<std::string>{"cut begins", "next begins", "next ends"}));
}

TEST_F(QueuesTest, WorkerThreadRunsQueuedWorkInOrderAndIgnoresWorkAfterShutdown) {
  std::mutex mutex;
  std::vector<int> done;
  {
    WorkerThread worker;
    for (int i = 0; i < 50; ++i) {
      worker.EnqueueWork([&, i] {
        std::lock_guard<std::mutex> lock(mutex);
        done.push_back(i);
      });
    }
    // Work accepted before the request is still carried out, all 50 items of it; the -1 queued
    // afterwards must not appear.
    worker.RequestShutdown();
    worker.EnqueueWork([&] {
      std::lock_guard<std::mutex> lock(mutex);
      done.push_back(-1);
    });
    // Waits for the worker to finish, so the list can be read below without the lock.
    worker.Dispose();
  }
  std::vector<int> expected;
  for (int i = 0; i < 50; ++i) expected.push_back(i);
  EXPECT_EQ(done, expected);
}

TEST_F(QueuesTest, WorkerThreadDisposeReturnsWhenTheShutdownLandsJustBeforeTheSignalIsCleared) {
  // The worker is held after its shutdown test until Dispose's request has set the signal, so
  // the worker's clear then wipes the only wake-up it would get.
  std::binary_semaphore idle(0);
  std::binary_semaphore requested(0);
  bool held = false;
  engine::WorkSteps::SetHookForTests([&](std::string_view step) {
    // Holds the worker on its first pass only; a later pass would block on a semaphore that is not
    // released again.
    if (step == "worker thread: clearing the signal" && !held) {
      held = true;
      idle.release();
      requested.acquire();
    } else if (step == "worker thread: shutdown requested") {
      requested.release();
    }
  });
  {
    WorkerThread worker;
    // Waits until the worker is held at the chosen step, so that the request from Dispose lands
    // exactly in the gap.
    idle.acquire();
    worker.Dispose();
  }
  // The hook refers to local variables, so it is removed before they go out of scope and after the
  // worker has ended.
  engine::WorkSteps::SetHookForTests({});
  EXPECT_TRUE(held);
}

TEST_F(QueuesTest, WorkerThreadLogsAThrowingActionOnTheMainThreadAndGoesOn) {
  bool after = false;
  {
    WorkerThread worker(WorkerThread::Priority::BelowNormal);
    EXPECT_EQ(worker.ThreadPriority(), WorkerThread::Priority::BelowNormal);
    worker.EnqueueWork([] { throw std::runtime_error("background work broke"); });
    worker.EnqueueWork([&] { after = true; });
  }  // the destructor joins
  // A plain bool is enough, because the join orders the worker's write before this read.
  EXPECT_TRUE(after);
  EXPECT_EQ(log.Count(engine::LogLevel::Exception), 0) << "not logged off the main thread";
  // The exception is carried over to the main thread and logged there while frames run.
  Frames(2);
  EXPECT_EQ(log.Texts(engine::LogLevel::Exception), std::vector<std::string>{"background work broke"});
}

}  // namespace
