/*
 * Checks when and on which thread queued actions run. InvokeNext puts an action on the list for
 * the next fire, InvokeSafe takes actions from any thread and passes them to that list in the
 * per-frame step, and delayedInvokes entries count down in that step before joining it too. The
 * path explains the expected frames: one frame for InvokeNext, two for InvokeSafe, and the expiry
 * frame plus one for most delayed entries. The fixture calls CoreLoop::Init first, and the tests
 * then advance time with Frames.
 */
#include "foundation/CoreLoop.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

namespace {

class CoreLoopTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    CoreLoop::Init();
  }

  std::vector<std::string> ran;
};

TEST_F(CoreLoopTest, InitMakesOnePersistentObject) {
  // Asserted rather than expected, because the next lines go through the instance.
  ASSERT_TRUE(CoreLoop::instance);
  EXPECT_EQ(CoreLoop::instance->Object().name, "CoreLoop");
  EXPECT_EQ(CoreLoop::instance->Object().Scene(), &engine::World::PersistentScene());
}

TEST_F(CoreLoopTest, ActionsQueuedInOneFrameRunInOrderInTheNextFire) {
  // The index is captured by value since the action runs after the loop variable is gone.
  for (int i = 0; i < 10; ++i) CoreLoop::InvokeNext([this, i] { ran.push_back(std::to_string(i)); });
  EXPECT_TRUE(ran.empty()) << "never inside the call";
  Frames(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
  Frames(3);
  EXPECT_EQ(ran.size(), 10u) << "each action runs once";
}

// A fire works on the actions queued before it began. If it also took those added on the way, an
// action that queues itself again would keep the frame from ending.
TEST_F(CoreLoopTest, ActionQueuedDuringAFireRunsInTheFollowingFire) {
  CoreLoop::InvokeNext([this] {
    ran.push_back("outer");
    CoreLoop::InvokeNext([this] { ran.push_back("inner"); });
  });
  CoreLoop::InvokeNext([this] { ran.push_back("second"); });
  Frames(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"outer", "second"}));
  Frames(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"outer", "second", "inner"}));
}

// The exception is caught per action, so b still runs. The null action is dropped without a
// message: the log holds the one exception and no error.
TEST_F(CoreLoopTest, ThrowingActionIsLoggedAndTheRestRun) {
  CoreLoop::InvokeNext([this] { ran.push_back("a"); });
  CoreLoop::InvokeNext([] { throw std::runtime_error("save callback failed"); });
  CoreLoop::InvokeNext(nullptr);
  CoreLoop::InvokeNext([this] { ran.push_back("b"); });
  Frames(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(log.Texts(engine::LogLevel::Exception), std::vector<std::string>{"save callback failed"});
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(CoreLoopTest, InvokeSafeFromAnotherThreadRunsOnTheMainThread) {
  const std::thread::id mainThread = std::this_thread::get_id();
  std::vector<std::thread::id> ranOn;
  // The worker only queues; the shared vectors are written later on the main thread, so they need
  // no lock.
  std::thread worker([&] {
    for (int i = 0; i < 3; ++i) {
      CoreLoop::InvokeSafe([&, i] {
        ran.push_back(std::to_string(i));
        ranOn.push_back(std::this_thread::get_id());
      });
    }
    CoreLoop::InvokeSafe(nullptr);
  });
  // Joining before the first frame makes sure all three actions are queued when the step collects
  // them. Otherwise the frame in which they run would depend on timing.
  worker.join();

  Frames(1);
  EXPECT_TRUE(ran.empty()) << "moved to the next-fire list by this frame's step, run by the fire after";
  Frames(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"0", "1", "2"}));
  ASSERT_EQ(ranOn.size(), 3u);
  for (std::thread::id id : ranOn) EXPECT_EQ(id, mainThread);
}

TEST_F(CoreLoopTest, InvokeSafeFromManyThreadsLosesNothing) {
  constexpr int Threads = 4;
  constexpr int PerThread = 250;
  // A plain int is enough, since the increments run on the main thread. A lost action would leave
  // the total below 4 * 250 = 1000.
  int count = 0;
  std::vector<std::thread> workers;
  for (int t = 0; t < Threads; ++t) {
    workers.emplace_back([&] {
      for (int i = 0; i < PerThread; ++i) CoreLoop::InvokeSafe([&] { ++count; });
    });
  }
  for (std::thread& w : workers) w.join();
  Frames(2);
  EXPECT_EQ(count, Threads * PerThread);
}

// A delayed entry counts down in unscaled time in the per-frame step; when it reaches 0 or less
// it is handed to InvokeNext and runs in the next fire: the following frame's, or this frame's
// when a fire armed in the previous frame is still to come (the per-frame step runs before it).
struct DelayedCase {
  const char* name;
  float timeScale;
  std::vector<float> remaining;  // per entry, seconds
  std::vector<int> runFrame;     // per entry, the frame in which it runs (0.25 s frames)
};

// CoreLoopTest already brings the gtest base class, so only the parameter interface is added;
// TestWithParam would bring in that base a second time.
class CoreLoopDelayedTest : public CoreLoopTest, public ::testing::WithParamInterface<DelayedCase> {};

TEST_P(CoreLoopDelayedTest, EntriesRunOneFrameAfterTheyExpire) {
  const DelayedCase& c = GetParam();
  engine::Time::SetTimeScale(c.timeScale);
  // A 0 left in this vector means that the entry did not run at all.
  std::vector<int> ranAt(c.remaining.size(), 0);
  for (size_t i = 0; i < c.remaining.size(); ++i) {
    CoreLoop::delayedInvokes.push_back({c.remaining[i], [&ranAt, i] { ranAt[i] = engine::Time::FrameCount(); }});
  }
  // Six frames go past the latest expected one, 4, so an entry that ran twice would overwrite its
  // frame number and be noticed.
  Frames(6, 0.25);
  EXPECT_EQ(ranAt, c.runFrame);
  EXPECT_TRUE(CoreLoop::delayedInvokes.empty());
}

// With frames of 0.25 s, 0.6 s is still above 0 after two steps (0.1) and below it after the third
// (-0.15), so it runs in frame 4. 0.5 s reaches exactly 0 in the second step and runs in frame 3,
// even at time scale 0. Multiples of 0.25 are exact in binary, so those cases do not hang on
// rounding.
INSTANTIATE_TEST_SUITE_P(
    Cases, CoreLoopDelayedTest,
    ::testing::Values(DelayedCase{"ZeroInFirstStep", 1.0f, {0.0f}, {2}},
                      DelayedCase{"ExactlyOneFrame", 1.0f, {0.25f}, {2}},
                      DelayedCase{"TwoFramesAndABit", 1.0f, {0.6f}, {4}},
                      DelayedCase{"UnscaledWhilePaused", 0.0f, {0.5f}, {3}},
                      // The second entry arms a fire for frame 2; the third expires in frame 2's step and joins it.
                      DelayedCase{"MixedExpiries", 1.0f, {0.75f, 0.0f, 0.5f}, {4, 2, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

// All three expire in the first step of 0.5 s. They run as listed, not by time left, which would
// put second before third before first.
TEST_F(CoreLoopTest, EntriesExpiringTogetherRunInListOrder) {
  CoreLoop::delayedInvokes.push_back({0.5f, [this] { ran.push_back("first"); }});
  CoreLoop::delayedInvokes.push_back({0.25f, [this] { ran.push_back("second"); }});
  CoreLoop::delayedInvokes.push_back({0.4f, [this] { ran.push_back("third"); }});
  Frames(3, 0.5);
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "third"}));
}

}  // namespace
