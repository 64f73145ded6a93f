/*
 * Runs a particle emitter for a set number of frames and checks its live particle count and its
 * emitting, alive and playing flags. Tests build their emitter with Make, adjust main or emission
 * on it, advance the clock with Frames at 0.02 s a frame, then read the state back. Since
 * particles live 100 s unless a test shortens that, a count is normally the running total of what
 * has been emitted so far.
 */
#include "engine/particles/ParticleEmitter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Color32.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::ParticleBurst;
using engine::ParticleEmitter;
using engine::SceneObject;

class ParticleEmitterTest : public testsupport::EngineTest {
 protected:
  // A looping emitter with long-lived particles, no bursts, playing from its creation.
  ParticleEmitter& Make(float rate, const char* name = "fx") {
    ParticleEmitter& e = SceneObject::Create(name).AddComponent<ParticleEmitter>();
    // Both times are far longer than the few frames run here, so nothing dies and no cycle ends
    // unless a test sets its own values.
    e.main.startLifetime = 100.0f;
    e.main.duration = 100.0f;
    e.emission.rateOverTime = rate;
    return e;
  }
};

struct CarryCase {
  const char* name;
  float rate;
  std::vector<int> countAfterEachFrame;  // 0.02 s frames
};

class ParticleCarryTest : public ParticleEmitterTest, public ::testing::WithParamInterface<CarryCase> {};

// A count is the whole part of rate * 0.02 * frames: at 75 a second the sums 1.5, 3, 4.5 and 6
// give 1, 3, 4 and 6. Dropping the fraction each frame would give 1, 2, 3 and 4 instead.
TEST_P(ParticleCarryTest, FractionsCarryBetweenFrames) {
  const CarryCase& c = GetParam();
  ParticleEmitter& e = Make(c.rate);
  for (std::size_t i = 0; i < c.countAfterEachFrame.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i + 1));
    Frames(1);
    EXPECT_EQ(e.ParticleCount(), c.countAfterEachFrame[i]);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ParticleCarryTest,
                         ::testing::Values(
                             // 0.2 a frame: one particle every fifth frame.
                             CarryCase{"TenPerSecond", 10.0f, {0, 0, 0, 0, 1, 1, 1, 1, 1, 2}},
                             // 0.5 a frame.
                             CarryCase{"TwentyFivePerSecond", 25.0f, {0, 1, 1, 2, 2, 3}},
                             // 1.5 a frame.
                             CarryCase{"SeventyFivePerSecond", 75.0f, {1, 3, 4, 6}},
                             CarryCase{"Zero", 0.0f, {0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticleEmitterTest, StopWithoutClearStaysAliveUntilTheLastParticleDies) {
  ParticleEmitter& e = Make(50.0f);  // one particle a frame
  e.main.startLifetime = 0.1f;       // five frames each
  Frames(3);
  ASSERT_EQ(e.ParticleCount(), 3);
  e.Stop(true, false);
  EXPECT_FALSE(e.IsEmitting());
  EXPECT_TRUE(e.IsAlive());
  // Ages at the stop: 0.04, 0.02 and 0 s.
  // Each dies five frames after its emission.
  const int expected[] = {3, 3, 2, 1, 0};
  // The oldest particle, aged 0.04 s at the stop, reaches 0.1 s in the third frame after it, so
  // the count first drops at index 2.
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE("frame after stop " + std::to_string(i + 1));
    Frames(1);
    EXPECT_EQ(e.ParticleCount(), expected[i]);
    EXPECT_EQ(e.IsAlive(), expected[i] > 0);
  }
}

TEST_F(ParticleEmitterTest, StopWithClearEndsAtOnce) {
  ParticleEmitter& e = Make(50.0f);
  Frames(3);
  e.Stop(true, true);
  EXPECT_EQ(e.ParticleCount(), 0);
  EXPECT_FALSE(e.IsAlive());
}

TEST_F(ParticleEmitterTest, IsAliveCountsChildrenWhenAsked) {
  ParticleEmitter& parent = Make(0.0f, "parent");
  ParticleEmitter& child = Make(0.0f, "child");
  child.Transform().SetParent(&parent.Transform());
  // Both are stopped so that the only particles are the two emitted by hand on the child; Emit
  // works on a stopped emitter.
  parent.Stop(false, true);
  child.Stop(false, true);
  child.Emit(2);
  EXPECT_FALSE(parent.IsAlive(false));
  EXPECT_TRUE(parent.IsAlive(true));
  parent.Clear(true);
  EXPECT_FALSE(parent.IsAlive(true));
}

TEST_F(ParticleEmitterTest, BurstsFireAtTheirTimes) {
  ParticleEmitter& e = Make(0.0f);
  e.emission.bursts = {ParticleBurst{0.0f, 3, 3}, ParticleBurst{0.11f, 2, 2}};
  Frames(1);  // [0, 0.02) holds the burst at 0
  EXPECT_EQ(e.ParticleCount(), 3);
  Frames(4);
  EXPECT_EQ(e.ParticleCount(), 3);
  Frames(1);  // [0.1, 0.12) holds 0.11
  EXPECT_EQ(e.ParticleCount(), 5);
  Frames(10);
  EXPECT_EQ(e.ParticleCount(), 5);
}

TEST_F(ParticleEmitterTest, BurstsRearmEachLoop) {
  ParticleEmitter& e = Make(0.0f);
  e.main.duration = 0.1f;  // five frames a cycle
  e.emission.SetBurst(ParticleBurst{0.0f, 1, 1});
  // The burst lands in frames 1, 6 and 11, so the totals after 5, 6 and 11 frames are 1, 2 and 3.
  Frames(5);
  EXPECT_EQ(e.ParticleCount(), 1);
  Frames(1);
  EXPECT_EQ(e.ParticleCount(), 2);
  Frames(5);
  EXPECT_EQ(e.ParticleCount(), 3);
}

TEST_F(ParticleEmitterTest, BurstCountIsDrawnBetweenBothEnds) {
  struct Row {
    float unit;
    int expected;
  };
  // A draw of 0 gives the minimum and one just under 1 gives the maximum, so the upper end is
  // included.
  for (Row row : {Row{0.0f, 2}, Row{0.999f, 5}}) {
    SCOPED_TRACE(row.unit);
    ParticleEmitter& e = Make(0.0f);
    e.emission.SetBurst(ParticleBurst{0.0f, 2, 5});
    // Per frame: the rate draw, the distance-rate draw, then the burst count.
    e.Random().Script({0.0f, 0.0f, row.unit});
    Frames(1);
    EXPECT_EQ(e.ParticleCount(), row.expected);
    // The engine is not restarted between rows, so the emitter of this row is stopped and cleared
    // before the next is made.
    e.Stop(false, true);
  }
}

TEST_F(ParticleEmitterTest, StartColourReadsAsColor32) {
  ParticleEmitter& e = Make(0.0f);
  e.main.startColor = engine::Color(1.0f, 0.0f, 0.2f, 0.5f);
  e.Emit(2);
  std::vector<engine::Particle> buffer;
  ASSERT_EQ(e.ReadParticles(buffer), 2);
  // 0.2 × 255 = 51; 0.5 × 255 = 127.5 rounds to even.
  EXPECT_EQ(buffer[1].startColor, engine::Color32(255, 0, 51, 128));

  buffer[0].startColor = engine::Color32(1, 2, 3, 4);
  // Writing one of the two particles back also cuts the live count to 1.
  e.WriteParticles(buffer, 1);
  std::vector<engine::Particle> again;
  ASSERT_EQ(e.ReadParticles(again), 1);
  EXPECT_EQ(again[0].startColor, engine::Color32(1, 2, 3, 4));
}

TEST_F(ParticleEmitterTest, MaxParticlesCaps) {
  ParticleEmitter& e = Make(0.0f);
  e.main.maxParticles = 4;
  e.Emit(10);
  EXPECT_EQ(e.ParticleCount(), 4);
}

TEST_F(ParticleEmitterTest, ClockFollowsTheUnscaledFlag) {
  for (bool unscaled : {false, true}) {
    SCOPED_TRACE(unscaled ? "unscaled" : "scaled");
    ParticleEmitter& e = Make(50.0f);
    e.main.unscaledTime = unscaled;
    // With the time scale at 0 the scaled emitter gets no time and stays at 0, while the unscaled
    // one still emits one particle a frame.
    engine::Time::SetTimeScale(0.0f);
    Frames(5);
    EXPECT_EQ(e.ParticleCount(), unscaled ? 5 : 0);
    e.Stop(false, true);
  }
}

TEST_F(ParticleEmitterTest, OneShotCycleStopsEmittingAtItsDuration) {
  ParticleEmitter& e = Make(50.0f);
  e.main.loop = false;
  e.main.duration = 0.1f;
  e.main.startLifetime = 0.04f;  // two frames
  // Five frames use up the 0.1 s cycle. Emission ends but the latest particles still have time
  // left; two frames later they are gone and playing ends too.
  Frames(5);
  EXPECT_FALSE(e.IsEmitting());
  EXPECT_TRUE(e.IsAlive());
  Frames(2);
  EXPECT_FALSE(e.IsAlive());
  EXPECT_FALSE(e.IsPlaying());
  e.Play();
  EXPECT_TRUE(e.IsEmitting());
}

}  // namespace
