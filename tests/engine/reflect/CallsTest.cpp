/*
 * Checks calls that are scheduled by method name and fire in a later frame. A test schedules a
 * call on a probe component, advances the test world with Frames, and then looks at the shared
 * trace, the error log or the probe's own progress to see what ran and when.
 */
#include "engine/core/Calls.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "tests/engine/reflect/TestTypes.h"
#include "tests/support/TestWorld.h"

// Delayed calls are scheduled by core and reach methods through the registry's hook.

namespace {

using namespace reflecttest;

class DelayedCallsTest : public testsupport::EngineTest {
 protected:
  // The trace is shared between tests, so it is cleared for Pings to count from zero. probe_ only
  // borrows the component, which belongs to the scene object.
  void SetUp() override {
    EngineTest::SetUp();
    Trace().clear();
    probe_ = &engine::SceneObject::Create("D").AddComponent<OtherProbe>();
  }
  // Counts every trace line, whatever wrote it, so it equals the number of pings only while
  // nothing else is traced.
  size_t Pings() const { return Trace().size(); }
  OtherProbe* probe_ = nullptr;
  OtherProbe& Probe() { return *probe_; }
};

TEST_F(DelayedCallsTest, ZeroDelayFiresNextFrame) {
  engine::CallLater(Probe(), "Ping", 0.0f);
  EXPECT_EQ(Pings(), 0u);
  Frames(1);
  EXPECT_EQ(Trace(), (std::vector<std::string>{"D:OtherProbe.Ping()"}));
  Frames(3);
  EXPECT_EQ(Pings(), 1u);
}

// Frames of 0.02 s: a delay of 0.05 s is due once the clock reaches 0.05, in the third frame.
TEST_F(DelayedCallsTest, PositiveDelaysCountScaledTime) {
  engine::CallLater(Probe(), "Ping", 0.05f);
  Frames(2);
  EXPECT_EQ(Pings(), 0u);
  Frames(1);
  EXPECT_EQ(Pings(), 1u);
}

TEST_F(DelayedCallsTest, NothingFiresAtTimeScaleZero) {
  // The delay is shorter than one 0.02 s frame, so only the stopped clock holds the call back for
  // 20 frames. It is kept, not dropped, and fires in the first frame after the scale returns to 1.
  engine::CallLater(Probe(), "Ping", 0.01f);
  engine::Time::SetTimeScale(0.0f);
  Frames(20);
  EXPECT_EQ(Pings(), 0u);
  engine::Time::SetTimeScale(1.0f);
  Frames(1);
  EXPECT_EQ(Pings(), 1u);
}

// First after 0.04 s (frame 2), then every 0.06 s: frames 5, 8, 11.
TEST_F(DelayedCallsTest, RepeatingCalls) {
  engine::CallRepeating(Probe(), "Ping", 0.04f, 0.06f);
  // Running totals after each frame: the calls fall due at 0.04, 0.10, 0.16 and 0.22 s.
  const int expected[] = {0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4};
  for (int frame = 1; frame <= 11; ++frame) {
    SCOPED_TRACE(frame);
    Frames(1);
    EXPECT_EQ(Pings(), size_t(expected[frame - 1]));
  }
  engine::CancelCalls(Probe(), "Ping");
  Frames(10);
  EXPECT_EQ(Pings(), 4u);
}

TEST_F(DelayedCallsTest, UnregisteredMethodLogsWhenItFires) {
  // A method has to be registered to be reached by name. Otherwise the call ends in a single
  // logged error that names the type and the method.
  engine::CallLater(Probe(), "OnFrame", 0.0f);
  Frames(1);
  EXPECT_EQ(log.Texts(engine::LogLevel::Error),
            (std::vector<std::string>{"Delayed call: OtherProbe has no method \"OnFrame\""}));
}

TEST_F(DelayedCallsTest, RoutineMethodsStartWhenCalledLater) {
  engine::CallLater(Probe(), "Count", 0.0f);
  Frames(1);
  // The delayed call starts the routine, which runs to its first pause, and the next frame resumes
  // it. A plain call would not go on to 2.
  EXPECT_EQ(Probe().progress, 1);
  Frames(1);
  EXPECT_EQ(Probe().progress, 2);
}

}  // namespace
