/*
 * Checks ranges, override values, the curve animator and the ramp against results worked out by
 * hand. Random draws are scripted and the clock is stepped by fixed amounts, so expected values
 * can be exact. The animator and ramp tests derive small recording components that log what the
 * base class applies, then compare that log with the expected sequence. Scripted random numbers
 * are global state, so the tests that set them also clear them.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "foundation/SharedUtils/FloatCurveAnimator.h"
#include "foundation/SharedUtils/MinMaxFloat.h"
#include "foundation/SharedUtils/MinMaxInt.h"
#include "foundation/SharedUtils/OverrideBool.h"
#include "foundation/SharedUtils/OverrideFloat.h"
#include "foundation/SharedUtils/RampBase.h"
#include "foundation/SharedUtils/ScreenRes.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace Tolvane::SharedUtils;

struct RangeCase {
  const char* what;
  float start, end;
  // A pointer to member lets one loop drive the lerp, clamp and t methods, which share this
  // signature.
  float (MinMaxFloat::*op)(float) const;
  float input;
  float expected;  // by hand
};

TEST(MinMaxFloatTest, Operations) {
  // The t rows are (input - start) / (end - start) without a clamp: 5 in 2..4 gives 3 / 2 = 1.5,
  // and 1 in 4..2 gives -3 / -2 = 1.5. Equal ends give 0 instead of dividing by zero.
  const RangeCase cases[] = {
      {"lerp clamps", 2, 4, &MinMaxFloat::GetLerpedValue, 1.5f, 4.0f},
      {"lerp below", 2, 4, &MinMaxFloat::GetLerpedValue, -1.0f, 2.0f},
      {"lerp unclamped", 2, 4, &MinMaxFloat::GetLerpUnclampedValue, 1.5f, 5.0f},
      {"clamp reversed high", 4, 2, &MinMaxFloat::GetClampedBetween, 5.0f, 4.0f},
      {"clamp reversed low", 4, 2, &MinMaxFloat::GetClampedBetween, 1.0f, 2.0f},
      {"clamp inside", 2, 4, &MinMaxFloat::GetClampedBetween, 3.5f, 3.5f},
      {"t between", 2, 4, &MinMaxFloat::GetTBetween, 3.0f, 0.5f},
      {"t between outside", 2, 4, &MinMaxFloat::GetTBetween, 5.0f, 1.5f},
      {"t between reversed", 4, 2, &MinMaxFloat::GetTBetween, 1.0f, 1.5f},
      {"t between equal ends", 3, 3, &MinMaxFloat::GetTBetween, 3.0f, 0.0f},
      {"t between equal ends, other value", 3, 3, &MinMaxFloat::GetTBetween, 5.0f, 0.0f},
      {"clamp equal ends", 3, 3, &MinMaxFloat::GetClampedBetween, 7.0f, 3.0f},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.what);
    const MinMaxFloat range(c.start, c.end);
    EXPECT_FLOAT_EQ((range.*c.op)(c.input), c.expected);
  }
  EXPECT_TRUE(MinMaxFloat(2, 4).IsInRange(4.0f));
  EXPECT_FALSE(MinMaxFloat(2, 4).IsInRange(4.1f));
  // Unlike the clamp, the range check does not sort its ends, so a reversed range does not contain
  // even its middle.
  EXPECT_FALSE(MinMaxFloat(4, 2).IsInRange(3.0f));
}

TEST(MinMaxFloatTest, RandomValueIncludesBothEnds) {
  // The calls below take these in order: 2 + 0.25 * 2 = 2.5, and a draw of exactly 1 reaches the
  // end value.
  engine::Random::Script({0.0f, 0.25f, 1.0f});
  const MinMaxFloat range(2, 4);
  EXPECT_FLOAT_EQ(range.GetRandomValue(), 2.0f);
  EXPECT_FLOAT_EQ(range.GetRandomValue(), 2.5f);
  EXPECT_FLOAT_EQ(range.GetRandomValue(), 4.0f);
  engine::Random::ClearScript();
}

TEST(MinMaxIntTest, RandomValueExcludesEndUnlessInclusive) {
  const MinMaxInt range(1, 3);
  // u = 0.999: 1 + floor(0.999 * 2) = 2 exclusive, 1 + floor(0.999 * 3) = 3 inclusive.
  engine::Random::Script({0.999f, 0.999f, 1.0f, 0.0f});
  EXPECT_EQ(range.GetRandomValue(false), 2);
  EXPECT_EQ(range.GetRandomValue(true), 3);
  // This call draws u = 1, where 1 + floor(1 * 2) would be the excluded 3, so the result has to be
  // held at 2.
  EXPECT_EQ(range.GetRandomValue(false), 2);
  EXPECT_EQ(range.GetRandomValue(true), 1);
  engine::Random::ClearScript();
  engine::Random::Seed(7);
  bool sawThree = false;
  for (int i = 0; i < 200; ++i) {
    EXPECT_NE(range.GetRandomValue(false), 3);
    // Once a 3 was seen the short circuit skips further inclusive draws. Before that, 200 tries
    // make missing it practically impossible.
    sawThree = sawThree || range.GetRandomValue(true) == 3;
  }
  EXPECT_TRUE(sawThree);
  EXPECT_TRUE(range.IsInRange(3));
  EXPECT_FALSE(range.IsInRange(0));
}

TEST(OverrideValueTest, NewOverridesAreDisabledWithDefaults) {
  const OverrideFloat f;
  const OverrideBool b;
  EXPECT_FALSE(f.IsEnabled);
  EXPECT_EQ(f.Value, 0.0f);
  EXPECT_FALSE(b.IsEnabled);
  EXPECT_FALSE(b.Value);
  EXPECT_EQ(ScreenRes(1920, 1080), ScreenRes(1920, 1080));
  EXPECT_EQ(ScreenRes(1920, 1080).Height, 1080);
}

class Recorder final : public FloatCurveAnimator {
 public:
  float Value() const override { return value; }
  void SetValue(float v) override {
    value = v;
    applied.push_back({engine::Time::FrameCount(), v});
  }
  struct Applied {
    int frame;
    float value;
  };
  // Lies outside the ranges used below, so a 0 read back proves that a value was applied.
  float value = -1.0f;
  std::vector<Applied> applied;
};

class CurveAnimatorTest : public testsupport::EngineTest {
 protected:
  Recorder& Make(float duration, bool loop = false, float framerate = 0.0f) {
    engine::SceneObject& o = engine::SceneObject::Create("curve");
    Recorder& r = o.AddComponent<Recorder>();
    r.range = MinMaxFloat(10.0f, 20.0f);
    r.duration = duration;
    r.loop = loop;
    r.framerate = framerate;
    return r;
  }
};

TEST_F(CurveAnimatorTest, FramerateThrottlesButEndsOnTheEndValue) {
  Recorder& r = Make(1.0f, false, 10.0f);
  int stops = 0;
  r.OnStop.AddListener([&] { ++stops; });
  // Frames of 1/64 s: after an application the next is allowed 0.1 s later, i.e. 7 frames on.
  Clock().Step(1.0 / 64.0);
  const int start = engine::Time::FrameCount();
  r.StartAnimation();
  Frames(70);
  std::vector<int> frames;
  for (const Recorder::Applied& a : r.applied) frames.push_back(a.frame - start);
  // The starting frame applies twice. Frame 63 is the last throttled application, and the end
  // value at frame 64 is applied although just one frame has passed since.
  EXPECT_EQ(frames, (std::vector<int>{0, 0, 7, 14, 21, 28, 35, 42, 49, 56, 63, 64}));
  EXPECT_FLOAT_EQ(r.applied.back().value, 20.0f);
  EXPECT_FLOAT_EQ(r.applied[2].value, 10.0f + 10.0f * 7.0f / 64.0f);
  EXPECT_EQ(stops, 1);
}

TEST_F(CurveAnimatorTest, LoopWrapsElapsedTime) {
  Recorder& r = Make(2.0f, true);
  Clock().Step(0.25);
  r.StartAnimation();
  Frames(20);
  // 5 s into a 2 s loop is half way.
  EXPECT_FLOAT_EQ(r.value, 15.0f);
  Frames(1);
  // 5.25 s wraps to 1.25 s, and 1.25 / 2 = 0.625 of the way from 10 to 20 is 16.25.
  EXPECT_FLOAT_EQ(r.value, 16.25f);
}

TEST_F(CurveAnimatorTest, ZeroDuration) {
  Recorder& once = Make(0.0f);
  int stops = 0;
  once.OnStop.AddListener([&] { ++stops; });
  once.StartAnimation();
  // Without a loop, zero duration jumps to the end and reports the stop inside StartAnimation,
  // before a frame has run.
  EXPECT_FLOAT_EQ(once.value, 20.0f);
  EXPECT_EQ(stops, 1);

  Recorder& looping = Make(0.0f, true);
  looping.StartAnimation();
  Frames(3);
  // One error comes from the start and one from each of the three frames; the non-looping animator
  // above added none.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 4);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Duration can not be less than or equal to 0!"));
  EXPECT_FLOAT_EQ(looping.value, 10.0f);
}

TEST_F(CurveAnimatorTest, StopsAndDisable) {
  Clock().Step(0.25);
  Recorder& r = Make(1.0f);
  int stops = 0;
  r.OnStop.AddListener([&] { ++stops; });
  r.StartAnimation();
  Frames(1);
  EXPECT_FLOAT_EQ(r.value, 12.5f);
  r.StopAtCurrentPoint();
  r.ForceStop();  // the setter was dropped: nothing to apply
  Frames(2);
  EXPECT_FLOAT_EQ(r.value, 12.5f);

  r.StartAnimation();
  Frames(1);
  r.SetEnabled(false);
  Frames(2);
  EXPECT_FLOAT_EQ(r.value, 12.5f);
  r.ForceStop();  // the disabled animator kept its setter
  EXPECT_FLOAT_EQ(r.value, 20.0f);
  // Neither stopping at the current point, nor disabling, nor a forced stop raises OnStop.
  EXPECT_EQ(stops, 0);
}

TEST_F(CurveAnimatorTest, DelayIsGameTimeAndOldDelayMoves) {
  engine::SceneObject& o = engine::SceneObject::Create("curve");
  // Added while inactive, the component can get its old delay field before activation moves that
  // value into both ends of delayRange.
  o.SetActive(false);
  Recorder& r = o.AddComponent<Recorder>();
  r.delay = 0.5f;
  r.isRealtime = true;
  o.SetActive(true);
  EXPECT_EQ(r.delay, 0.0f);
  EXPECT_EQ(r.delayRange.Start, 0.5f);
  EXPECT_EQ(r.delayRange.End, 0.5f);
  int starts = 0;
  r.OnStart.AddListener([&] { ++starts; });
  // With game time frozen, 10 frames of 0.25 s must not use up the 0.5 s delay even though
  // isRealtime is set. After unfreezing, 0.75 s does.
  engine::Time::SetTimeScale(0.0f);
  r.StartAnimation();
  EXPECT_FLOAT_EQ(r.value, 0.0f);  // range 0..1 by default, value at curve 0
  Frames(10, 0.25);
  EXPECT_EQ(starts, 0);
  engine::Time::SetTimeScale(1.0f);
  Frames(3, 0.25);
  EXPECT_EQ(starts, 1);
}

class TestRamp final : public RampBase {
 public:
  std::vector<std::string> events;

 protected:
  void UpdateValues(float multiplier) override {
    std::ostringstream s;
    s << "u" << multiplier;
    events.push_back(s.str());
  }
  void ResetValues() override { events.push_back("reset"); }
};

class RampTest : public testsupport::EngineTest {
 protected:
  TestRamp& Make(bool resetOnEnd) {
    engine::SceneObject& o = engine::SceneObject::Create("ramp");
    TestRamp& ramp = o.AddComponent<TestRamp>();
    ramp.duration = 1.0f;
    ramp.resetOnEnd = resetOnEnd;
    // The listeners write to the same journal as the overrides, so one list shows the order of
    // events and updates.
    ramp.Events.OnRampStart.AddListener([&ramp] { ramp.events.push_back("start"); });
    ramp.Events.OnRampEnd.AddListener([&ramp] { ramp.events.push_back("end"); });
    return ramp;
  }
};

TEST_F(RampTest, RunsTheCurveWithResets) {
  TestRamp& ramp = Make(true);
  Clock().Step(0.25);
  ramp.StartRamp();
  // Four frames of 0.25 s finish the 1 s curve; the other two show that nothing follows the final
  // reset.
  Frames(6);
  EXPECT_EQ(ramp.events,
            (std::vector<std::string>{"reset", "start", "u0", "u0", "u0.25", "u0.5", "u0.75", "u1", "end", "reset"}));
  ramp.events.clear();
  ramp.StopRamp();  // a natural end forgot the routine: no second end
  EXPECT_EQ(ramp.events, (std::vector<std::string>{"reset"}));
}

TEST_F(RampTest, RestartEndsTheRunningRampFirstAndManualStopsRepeatTheEnd) {
  TestRamp& ramp = Make(false);
  Clock().Step(0.25);
  ramp.StartRamp();
  Frames(1);
  ramp.StartRamp();
  // The second StartRamp ends the running ramp before it starts anew, and both starts apply 0
  // twice at once.
  EXPECT_EQ(ramp.events, (std::vector<std::string>{"start", "u0", "u0", "u0.25", "end", "start", "u0", "u0"}));
  ramp.events.clear();
  ramp.StopRamp();
  ramp.StopRamp();
  Frames(6);
  EXPECT_EQ(ramp.events, (std::vector<std::string>{"end", "end"}));
}

TEST_F(RampTest, RequestedWhileInactiveResumesOnEnable) {
  engine::SceneObject& o = engine::SceneObject::Create("ramp");
  o.SetActive(false);
  TestRamp& ramp = o.AddComponent<TestRamp>();
  ramp.duration = 0.0f;
  ramp.resumeOnEnable = true;
  ramp.StartRamp();
  EXPECT_TRUE(ramp.events.empty());
  o.SetActive(true);
  // Make is not used here, so no start or end entries appear. Zero duration applies 0 and then 1
  // during activation, without a frame.
  EXPECT_EQ(ramp.events, (std::vector<std::string>{"u0", "u1"}));
}

}  // namespace
