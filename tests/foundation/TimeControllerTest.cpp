/*
 * Checks how four process-wide factors combine into the engine's time scale, and how waits behave
 * when that scale is low or zero. The first part sets factors and compares the product in both
 * TimeManager and engine::Time. The second starts waiting routines on a component and counts the
 * frames until they end, with the clock advancing by a fixed step. Real-time waits must go on
 * while the scale is 0, and scaled waits must not.
 */
#include "foundation/TimeController.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "flow/TimeManager.h"
#include "foundation/TimeScaleIndependentUpdate.h"
#include "foundation/TimeUtility.h"
#include "tests/support/TestWorld.h"

namespace {

// Adds nothing to Component; it only gives the tests something to start routines on.
class Host : public engine::Component {};

class TimeControllerTest : public testsupport::EngineTest {
 protected:
  void TearDown() override {
    // The factors are process-wide; leave them as a fresh run has them.
    TimeController::SetSlowMotionTimeScale(1.0f);
    TimeController::SetPauseTimeScale(1.0f);
    TimeController::SetPlatformBackgroundTimeScale(1.0f);
    TimeController::SetGenericTimeScale(1.0f);
    EngineTest::TearDown();
  }
};

struct FactorCase {
  // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
  // underscores, and no two cases may share it.
  const char* name;
  float slowMotion, pause, background, generic;
  float expected;  // worked out by hand
};

class TimeControllerFactorTest : public TimeControllerTest, public ::testing::WithParamInterface<FactorCase> {};

// A product under 0.01 is turned into a full stop. For 0.1 and 0.05 neither factor is that small,
// but the product 0.005 is, so the result is 0. Exactly 0.01 is kept.
TEST_P(TimeControllerFactorTest, ProductBecomesTheTimeScale) {
  const FactorCase& c = GetParam();
  TimeController::SetSlowMotionTimeScale(c.slowMotion);
  TimeController::SetPauseTimeScale(c.pause);
  TimeController::SetPlatformBackgroundTimeScale(c.background);
  TimeController::SetGenericTimeScale(c.generic);
  EXPECT_FLOAT_EQ(TimeManager::TimeScale(), c.expected);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, TimeControllerFactorTest,
                         ::testing::Values(FactorCase{"GenericHalf", 1, 1, 1, 0.5f, 0.5f},
                                           FactorCase{"BelowOneHundredthStops", 1, 1, 1, 0.009f, 0.0f},
                                           FactorCase{"OneHundredthKept", 1, 1, 1, 0.01f, 0.01f},
                                           FactorCase{"FactorsMultiply", 0.5f, 1, 0.5f, 0.5f, 0.125f},
                                           FactorCase{"ProductBelowOneHundredth", 0.1f, 1, 1, 0.05f, 0.0f},
                                           FactorCase{"PauseStops", 1, 0, 1, 1, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimeControllerTest, WritingTheCurrentValueDoesNotRecompute) {
  TimeController::SetGenericTimeScale(0.5f);
  engine::Time::SetTimeScale(0.75f);  // someone else moved the engine's scale
  TimeController::SetGenericTimeScale(0.5f);
  // The generic factor was already 0.5, so writing it again changed nothing and the outside value
  // 0.75 survived.
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.75f);
  // A different value triggers the product again: 1 * 1 * 1 * 0.25 replaces the 0.75.
  TimeController::SetGenericTimeScale(0.25f);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.25f);
}

// Runs frames until `routine` ends (at most `limit`); the frames it took, or -1.
int FramesUntilDone(testsupport::EngineTest& test, engine::Component& host, engine::Routine routine, int limit,
                    void (*frame)()) {
  // The routine runs to its first suspension right here, so a wait of zero or negative length has
  // ended before any frame.
  const engine::RoutineHandle handle = host.StartRoutine(std::move(routine));
  (void)test;
  // The check comes before the frame, so the count is the number of completed frames. For a wait
  // that ends in the third frame, the fourth pass returns 3.
  for (int frames = 0; frames <= limit; ++frames) {
    if (!handle.IsRunning()) return frames;
    frame();
  }
  return -1;
}

// Advances by the step last set on the clock, so callers must set Clock().Step before counting
// frames.
void OneFrame() { engine::Engine::Frame(); }

struct WaitCase {
  const char* name;
  float seconds;
  double frameDelta;
  // For 0.3 seconds at 0.125 a frame the quotient is 2.4, so the wait ends in frame 3.
  int frames;  // frames until the wait ends, by hand: ceil(seconds / frameDelta), 0 for seconds <= 0
};

class RealTimeWaitTest : public TimeControllerTest, public ::testing::WithParamInterface<WaitCase> {
 protected:
  void SetUp() override {
    TimeControllerTest::SetUp();
    Clock().Step(GetParam().frameDelta);
    // Stops scaled time for the whole test, so a wait that counted scaled seconds would run into
    // the limit and give -1.
    engine::Time::SetTimeScale(0.0f);
  }
};

TEST_P(RealTimeWaitTest, IndependentWaitCountsRealTimeWhileStopped) {
  const WaitCase& c = GetParam();
  engine::SceneObject& object = engine::SceneObject::Create("GameManager");
  auto& tool = object.AddComponent<TimeScaleIndependentUpdate>();
  EXPECT_EQ(FramesUntilDone(*this, tool, tool.TimeScaleIndependentWaitForSeconds(c.seconds), 100, &OneFrame),
            c.frames);
}

TEST_P(RealTimeWaitTest, WaitForRealSecondsCountsRealTimeWhileStopped) {
  const WaitCase& c = GetParam();
  Host& host = engine::SceneObject::Create("Host").AddComponent<Host>();
  EXPECT_EQ(FramesUntilDone(*this, host, TimeUtility::WaitForRealSeconds(c.seconds), 100, &OneFrame), c.frames);
}

INSTANTIATE_TEST_SUITE_P(Cases, RealTimeWaitTest,
                         ::testing::Values(WaitCase{"PointThreeAtTenthSeconds", 0.3f, 0.1, 3},
                                           WaitCase{"QuarterAtSixteenths", 0.25f, 0.0625, 4},
                                           WaitCase{"NotAWholeNumberOfFrames", 0.3f, 0.125, 3},
                                           WaitCase{"Zero", 0.0f, 0.125, 0},
                                           WaitCase{"Negative", -1.0f, 0.125, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimeControllerTest, IndependentDeltaFollowsRealTimeBetweenFrames) {
  auto& tool = engine::SceneObject::Create("GameManager").AddComponent<TimeScaleIndependentUpdate>();
  engine::Time::SetTimeScale(0.0f);
  Frames(1, 0.125);
  EXPECT_FLOAT_EQ(tool.deltaTime(), 0.125f);
  // Moves real time on without running a frame, so the next delta has to cover both parts: 0.5 +
  // 0.125 = 0.625.
  Clock().AdvanceReal(0.5);  // a stall between frames counts
  Frames(1, 0.125);
  EXPECT_FLOAT_EQ(tool.deltaTime(), 0.625f);
}

TEST_F(TimeControllerTest, ScaledWaitNeverEndsWhileStoppedAndEndsOnScaledTime) {
  Host& host = engine::SceneObject::Create("Host").AddComponent<Host>();
  engine::Time::SetTimeScale(0.0f);
  Clock().Step(0.25);
  // Frames of 0.25 seconds add nothing at scale 0, so the limit is reached. This routine is still
  // waiting when the next one starts, but the count follows only the new handle.
  EXPECT_EQ(FramesUntilDone(*this, host, TimeUtility::Wait(1.0f), 200, &OneFrame), -1);
  engine::Time::SetTimeScale(0.5f);  // 0.125 scaled seconds a frame
  // 1.0 scaled second at 0.25 * 0.5 = 0.125 a frame takes 8 frames.
  EXPECT_EQ(FramesUntilDone(*this, host, TimeUtility::Wait(1.0f), 200, &OneFrame), 8);
}

}  // namespace
