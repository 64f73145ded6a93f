/*
 * Scripted values pin down exact results for the shared Random, and seeded streams show its
 * determinism, ranges and spread. Script() queues unit values that later draws take in order; once
 * they run out, draws come from the seeded generator again. A separate RandomSource serves as a
 * reference stream, since equal seeds give equal draws. Random's script and generator are reached
 * through static calls and outlive a test, so the fixture resets them around each one.
 */
#include "engine/core/Random.h"

#include <array>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/RandomSource.h"

namespace engine {
namespace {

class RandomTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Random::ClearScript();
    Random::Seed(12345);
  }
  void TearDown() override { Random::ClearScript(); }
};

TEST_F(RandomTest, ScriptedEndsMapToBounds) {
  struct Case {
    float unit;
    float a, b;
    float floatOut;
    int ia, ib;
    int intOut;
  };
  // Float gives a + (b - a) * unit and Int the start plus the whole part of unit * width. For
  // 0.75, Float(0, 8) is 6 and Int(0, 4) is 3; for 0.999, Int(0, 10) cuts 9.99 to 9.
  const std::vector<Case> cases = {
      {0.0f, 2.0f, 5.0f, 2.0f, 0, 4, 0},
      {1.0f, 2.0f, 5.0f, 5.0f, 0, 4, 3},        // Int never returns b
      {0.75f, 0.0f, 8.0f, 6.0f, 0, 4, 3},
      {0.5f, -1.0f, 1.0f, 0.0f, -3, 3, 0},
      {0.999f, 0.0f, 1.0f, 0.999f, 0, 10, 9},
      {0.25f, 10.0f, 2.0f, 8.0f, 10, 14, 11},  // a > b for floats counts down
      {1.0f, 0.1f, 0.7f, 0.7f, 5, 6, 5},       // exactly b at 1 despite rounding
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    // One value for each of the three draws below, so a remainder of 0 shows that each took
    // exactly one.
    Random::Script({c.unit, c.unit, c.unit});
    EXPECT_EQ(Random::Unit(), c.unit);
    EXPECT_EQ(Random::Float(c.a, c.b), c.floatOut);
    EXPECT_EQ(Random::Int(c.ia, c.ib), c.intOut);
    EXPECT_EQ(Random::ScriptRemaining(), 0);
  }
}

TEST_F(RandomTest, EmptyIntRangeReturnsStartAndStillDraws) {
  Random::Script({0.9f, 0.3f});
  EXPECT_EQ(Random::Int(5, 5), 5);
  EXPECT_EQ(Random::Int(7, 3), 7);
  EXPECT_EQ(Random::ScriptRemaining(), 0);

  // Unscripted, an empty range consumes one draw too, so later draws keep their order.
  RandomSource a(99), b(99);
  EXPECT_EQ(a.Int(3, 3), 3);
  // Moves b on by one draw, to match the one a spent on its empty range.
  b.NextBits();
  EXPECT_EQ(a.Unit(), b.Unit());
}

TEST_F(RandomTest, ScriptIsUsedInOrderThenGeneratorResumes) {
  // Same seed as SetUp, so this source predicts what the shared generator yields next.
  RandomSource reference(12345);
  Random::Script({0.25f, 0.75f});
  EXPECT_EQ(Random::Unit(), 0.25f);
  EXPECT_EQ(Random::Float(0, 8), 6.0f);
  // The scripted draws left the generator untouched.
  EXPECT_EQ(Random::Unit(), reference.Unit());
  Random::Script({0.5f});
  // Drops the unused 0.5, so the next draw is the generator's second value.
  Random::ClearScript();
  EXPECT_EQ(Random::Unit(), reference.Unit());
}

TEST_F(RandomTest, SeedIsDeterministic) {
  std::vector<float> first, second, other;
  Random::Seed(42);
  for (int i = 0; i < 50; ++i) first.push_back(Random::Float(-5, 5));
  Random::Seed(42);
  for (int i = 0; i < 50; ++i) second.push_back(Random::Float(-5, 5));
  Random::Seed(43);
  for (int i = 0; i < 50; ++i) other.push_back(Random::Float(-5, 5));
  EXPECT_EQ(first, second);
  EXPECT_NE(first, other);
}

TEST_F(RandomTest, OwnSourceDoesNotDisturbShared) {
  Random::Seed(7);
  const float expected0 = Random::Unit();
  const float expected1 = Random::Unit();
  Random::Seed(7);
  // Seeded like the shared generator, and drawn from between its two draws: any shared state would
  // shift expected1.
  RandomSource particles(7);
  EXPECT_EQ(Random::Unit(), expected0);
  for (int i = 0; i < 10; ++i) particles.Unit();
  EXPECT_EQ(Random::Unit(), expected1);
}

TEST_F(RandomTest, DrawsStayInRangeAndCoverIt) {
  RandomSource source(2024);
  std::array<int, 4> buckets = {};
  float low = 1.0f, high = 0.0f;
  for (int i = 0; i < 20000; ++i) {
    const int n = source.Int(0, 4);
    ASSERT_GE(n, 0);
    ASSERT_LT(n, 4);
    ++buckets[static_cast<std::size_t>(n)];
    const float u = source.Unit();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
    low = std::fmin(low, u);
    high = std::fmax(high, u);
    const float f = source.Float(-2.0f, 3.0f);
    ASSERT_GE(f, -2.0f);
    ASSERT_LE(f, 3.0f);
    // The width, 2^32 - 1, does not fit in an int. The lower bound is written as a subtraction
    // because 2147483648 is no int literal.
    const int wide = source.Int(-2147483647 - 1, 2147483647);
    ASSERT_LT(wide, 2147483647);
  }
  for (int count : buckets) EXPECT_GT(count, 4000);  // 5000 expected each
  EXPECT_LT(low, 0.001f);
  EXPECT_GT(high, 0.999f);
}

TEST_F(RandomTest, CircleAndSphere) {
  // angle 0.25 turn, radius sqrt(1) -> (0, 1); sphere z = 2 * 1 - 1 = 1 -> (0, 0, 1).
  Random::Script({0.25f, 1.0f, 1.0f, 0.3f});
  // Takes the first two scripted values; the sphere takes the other two. At z = 1 the ring around
  // the axis has radius 0, so the angle from 0.3 has no effect.
  const Vec2 c = Random::InsideUnitCircle();
  EXPECT_NEAR(c.x, 0.0f, 1e-6f);
  EXPECT_NEAR(c.y, 1.0f, 1e-6f);
  const Vec3 s = Random::OnUnitSphere();
  EXPECT_NEAR(s.z, 1.0f, 1e-6f);
  EXPECT_NEAR(s.Magnitude(), 1.0f, 1e-6f);
  RandomSource source(5);
  for (int i = 0; i < 1000; ++i) {
    EXPECT_LE(source.InsideUnitCircle().Magnitude(), 1.0f + 1e-6f);
    EXPECT_NEAR(source.OnUnitSphere().Magnitude(), 1.0f, 1e-5f);
  }
}

}  // namespace
}  // namespace engine
