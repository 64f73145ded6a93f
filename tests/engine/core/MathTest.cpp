/*
 * Pins down the scalar, angle and vector helpers of Math with tables of inputs and hand-worked
 * results. Table tests loop over their rows and put the inputs into a trace, so a failing row can
 * be identified. Exact comparison is used where the result must be that very float, and a
 * tolerance where rounding may differ. The damping tests carry a velocity by reference from one
 * call into the next, so the order of their calls matters.
 */
#include "engine/core/MathUtil.h"

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

// Ties go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. The row 0.49999997f is the
// largest float below 0.5: adding 0.5 and flooring would round the sum up to 1 and return 1
// instead of 0. Values beyond the int range saturate at INT_MAX or INT_MIN.
TEST(MathTest, RoundHalvesToEven) {
  struct Case {
    float in;
    int out;
  };
  const std::vector<Case> cases = {
      {0.5f, 0},   {1.5f, 2},   {2.5f, 2},     {3.5f, 4},         {-0.5f, 0},     {-1.5f, -2},
      {-2.5f, -2}, {62.5f, 62}, {63.5f, 64},   {0.49999997f, 0},  {0.50000006f, 1}, {-3.2f, -3},
      {7.0f, 7},   {1e10f, INT_MAX}, {-1e10f, INT_MIN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(Math::RoundInt(c.in), c.out);
    // The saturating rows are left out because Round stays in floating point: 1e10 remains 1e10
    // there, while RoundInt stops at INT_MAX.
    if (std::fabs(c.in) < 1e9f) {
      EXPECT_EQ(Math::Round(c.in), static_cast<float>(c.out));
    }
  }
  EXPECT_EQ(Math::Round(2.5), 2.0);
  // Negative zero compares equal to 0.0, so this accepts either sign of zero.
  EXPECT_EQ(Math::Round(-0.5), 0.0);
  // NaN has no nearest integer and a plain cast of it to int is undefined behaviour; the contract
  // here is 0.
  EXPECT_EQ(Math::RoundInt(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(MathTest, FloorCeilAndSign) {
  EXPECT_EQ(Math::FloorToInt(-0.5f), -1);
  EXPECT_EQ(Math::FloorToInt(2.9f), 2);
  EXPECT_EQ(Math::CeilToInt(-0.5f), 0);
  EXPECT_EQ(Math::CeilToInt(2.1f), 3);
  EXPECT_EQ(Math::CeilToInt(3.0f), 3);
  // Infinity saturates like any other value too large for int.
  EXPECT_EQ(Math::FloorToInt(std::numeric_limits<float>::infinity()), INT_MAX);
  // Sign has no zero result: both zeros count as positive, so callers can multiply by it without
  // losing the value.
  EXPECT_EQ(Math::Sign(0.0f), 1.0f);
  EXPECT_EQ(Math::Sign(-0.0f), 1.0f);
  EXPECT_EQ(Math::Sign(-2.0f), -1.0f);
  EXPECT_EQ(Math::Sign(3.0f), 1.0f);
}

TEST(MathTest, EpsilonIsSmallestPositiveFloat) {
  // Bit pattern 1 is the lowest subnormal float, 2^-149. FLT_EPSILON, the gap between 1 and the
  // next float, is far larger and would change the tolerances that build on this constant.
  EXPECT_EQ(std::bit_cast<std::uint32_t>(Math::Epsilon), 1u);
  EXPECT_GT(Math::Epsilon, 0.0f);
  EXPECT_NE(Math::Epsilon, FLT_EPSILON);
  EXPECT_NEAR(static_cast<double>(Math::Epsilon), 1.401298464e-45, 1e-54);
}

// The rows fit a tolerance of 1e-6 times the larger magnitude, with a floor of 8 * Epsilon near
// zero. For 1e30 against 1.0000005e30 the gap is 5e23 and the tolerance about 1e24, so they count
// as equal.
TEST(MathTest, NearlyEqualTable) {
  struct Case {
    float a;
    float b;
    bool equal;
  };
  const float e = Math::Epsilon;
  const std::vector<Case> cases = {
      {1.0f, 1.0f, true},
      {1.0f, 1.0000001f, true},       // one step of float near 1 (1.19e-7) is below 1e-6
      {1.0f, 1.00001f, false},
      {100.0f, 100.0001f, true},      // 9.9e-5 against a tolerance of 1.0e-4
      {100.0f, 100.0002f, false},
      {0.0f, -0.0f, true},
      {0.0f, e, true},
      {0.0f, 7.0f * e, true},
      {0.0f, 8.0f * e, false},        // the tolerance is strict
      {0.0f, 1e-40f, false},
      {-1.0f, 1.0f, false},
      {1e30f, 1.0000005e30f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.a << " vs " << c.b);
    EXPECT_EQ(Math::NearlyEqual(c.a, c.b), c.equal);
    // Swapping the arguments must not change the answer, so the tolerance cannot depend on just
    // one of them.
    EXPECT_EQ(Math::NearlyEqual(c.b, c.a), c.equal);
    EXPECT_EQ(Math::Approximately(c.a, c.b), c.equal);
  }
}

// Shared row for the two-argument functions: a and b are passed in that order and out is the
// result.
struct Table2 {
  float a;
  float b;
  float out;
};

// The result is the shortest signed turn from a to b, in (-180, 180]. From 0 to 270 the difference
// 270 exceeds 180, so 360 is taken off and -90 remains. A half turn comes out as +180 even when b
// is -180.
TEST(MathTest, DeltaAngleTable) {
  const std::vector<Table2> cases = {
      {0, 90, 90},    {0, 270, -90}, {350, 10, 20},  {10, 350, -20}, {0, 180, 180},
      {0, -180, 180}, {0, 540, 180}, {720, 0, 0},    {45, -45, -90}, {-170, 170, -20},
  };
  for (const Table2& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.a << " -> " << c.b);
    EXPECT_FLOAT_EQ(Math::DeltaAngle(c.a, c.b), c.out);
  }
}

// The result lies in [0, b) for negative input too: -1 over 3 gives -1 + 3 = 2, where std::fmod
// would give -1. An exact multiple wraps to 0, not to b.
TEST(MathTest, RepeatTable) {
  const std::vector<Table2> cases = {
      {5, 3, 2},     {-1, 3, 2},  {3, 3, 0},         {7.5f, 2.5f, 0},
      {0.5f, 1, 0.5f}, {-0.25f, 1, 0.75f}, {0, 5, 0}, {361, 360, 1},
  };
  for (const Table2& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.a << " mod " << c.b);
    EXPECT_FLOAT_EQ(Math::Repeat(c.a, c.b), c.out);
  }
}

// The value runs up to b and back down with a period of 2 * b. For 5 over 2, 5 wraps to 1 within
// the period of 4; for -1 it wraps to 3, which is on the way down and gives 4 - 3 = 1.
TEST(MathTest, PingPongTable) {
  const std::vector<Table2> cases = {
      {0, 2, 0}, {1, 2, 1}, {2, 2, 2}, {3, 2, 1}, {4, 2, 0}, {5, 2, 1}, {-1, 2, 1}, {2.5f, 2, 1.5f},
  };
  for (const Table2& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.a << " over " << c.b);
    EXPECT_FLOAT_EQ(Math::PingPong(c.a, c.b), c.out);
  }
}

TEST(MathTest, ClampsAndLerps) {
  EXPECT_EQ(Math::Clamp(5.0f, 0.0f, 3.0f), 3.0f);
  EXPECT_EQ(Math::Clamp(-5, 0, 3), 0);
  EXPECT_EQ(Math::Clamp01(1.5f), 1.0f);
  EXPECT_EQ(Math::Clamp01(-0.5f), 0.0f);
  EXPECT_EQ(Math::Lerp(10, 20, 0.25f), 12.5f);
  EXPECT_EQ(Math::Lerp(10, 20, 2.0f), 20.0f);
  EXPECT_EQ(Math::LerpUnclamped(10, 20, 2.0f), 30.0f);
  EXPECT_EQ(Math::InverseLerp(10, 20, 15), 0.5f);
  EXPECT_EQ(Math::InverseLerp(10, 20, 30), 1.0f);
  // A descending range works as well: (12.5 - 20) / (10 - 20) = 0.75.
  EXPECT_EQ(Math::InverseLerp(20, 10, 12.5f), 0.75f);
  // With both ends equal the division would be 0 / 0, so the result is defined as 0.
  EXPECT_EQ(Math::InverseLerp(10, 10, 10), 0.0f);
  EXPECT_EQ(Math::SmoothStep(0, 10, 0.5f), 5.0f);
  EXPECT_FLOAT_EQ(Math::SmoothStep(0, 10, 0.25f), 1.5625f);  // 3/16 - 2/64 = 0.15625
  EXPECT_EQ(Math::SmoothStep(0, 10, 2.0f), 10.0f);
  // The turn follows the short way and the result is not wrapped: 350 + 20 * 0.5 = 360, not 0.
  EXPECT_FLOAT_EQ(Math::LerpAngle(350, 10, 0.5f), 360.0f);
  EXPECT_FLOAT_EQ(Math::LerpAngle(10, 350, 0.5f), 0.0f);
}

// A step never overshoots the target, but a negative maxDelta moves away from it: from 0 towards
// 10 with -2 gives -2.
TEST(MathTest, MoveTowardsTable) {
  struct Case {
    float current, target, maxDelta, out;
  };
  const std::vector<Case> cases = {
      {0, 10, 3, 3}, {0, 10, 20, 10}, {10, 0, 3, 7}, {5, 5, 1, 5}, {0, 10, -2, -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.current << " -> " << c.target);
    EXPECT_FLOAT_EQ(Math::MoveTowards(c.current, c.target, c.maxDelta), c.out);
  }
  EXPECT_FLOAT_EQ(Math::MoveTowardsAngle(350, 10, 5), 355.0f);
  // The short way from 0 to 350 is -10 degrees, so a step of 5 gives -5; the result is not brought
  // into [0, 360).
  EXPECT_FLOAT_EQ(Math::MoveTowardsAngle(0, 350, 5), -5.0f);
  EXPECT_FLOAT_EQ(Math::MoveTowardsAngle(0, 90, 100), 90.0f);
}

// The arguments are y, then x, as in std::atan2: (1, -1) lies in the second quadrant and gives
// 135.
TEST(MathTest, Atan2Deg) {
  EXPECT_FLOAT_EQ(Math::Atan2Deg(1, 1), 45.0f);
  EXPECT_FLOAT_EQ(Math::Atan2Deg(1, -1), 135.0f);
  EXPECT_FLOAT_EQ(Math::Atan2Deg(-1, 0), -90.0f);
  EXPECT_FLOAT_EQ(Math::Deg2Rad * 180.0f, Math::PI);
}

TEST(MathTest, DampTowardsSteps) {
  // T = 1, dt = 0.5: omega = 2, x = 1, e = 1 / 2.715. From 0 to 10 at rest:
  // c = -10, t = -10, v = 20 e, result = 10 - 20 e.
  float v = 0.0f;
  // v is both input and output: it brings in the current velocity and leaves with the one the next
  // step needs.
  const float r = Math::DampTowards(0.0f, 10.0f, v, 1.0f, 0.5f);
  EXPECT_NEAR(r, 10.0f - 20.0f / 2.715f, 1e-5f);
  EXPECT_NEAR(v, 20.0f / 2.715f, 1e-5f);

  // A second step from there: c = r - 10, t = (v + 2c) * 0.5, v' = (v - 2t) e, result = 10 + (c + t) e.
  const double e = 1.0 / 2.715;
  // The reference is worked out in double from the first step's results. With r about 2.634 and v
  // about 7.366 it gives a position near 5.930 and a velocity near 5.427.
  const double c = r - 10.0;
  const double t = (v + 2.0 * c) * 0.5;
  const double v2 = (v - 2.0 * t) * e;
  const double r2 = 10.0 + (c + t) * e;
  float vNext = v;
  EXPECT_NEAR(Math::DampTowards(r, 10.0f, vNext, 1.0f, 0.5f), r2, 1e-4);
  EXPECT_NEAR(vNext, v2, 1e-4);
}

TEST(MathTest, DampTowardsStopsOnTarget) {
  // From 0 to 1 with v = 100: result = 1 + 48 e > 1, so it stops on 1 with v = 0.
  float v = 100.0f;
  // Clearing the velocity matters as much as stopping: a leftover speed would carry the value past
  // the target on the next call.
  EXPECT_EQ(Math::DampTowards(0.0f, 1.0f, v, 1.0f, 0.5f), 1.0f);
  EXPECT_EQ(v, 0.0f);
  // Coming from above too.
  v = -100.0f;
  EXPECT_EQ(Math::DampTowards(2.0f, 1.0f, v, 1.0f, 0.5f), 1.0f);
  EXPECT_EQ(v, 0.0f);
  // A zero smoothing time is raised to 0.0001 s: nearly there in one step, not past it.
  v = 0.0f;
  const float r = Math::DampTowards(0.0f, 10.0f, v, 0.0f, 0.02f);
  EXPECT_LT(r, 10.0f);
  EXPECT_GT(r, 9.999f);
  // No time passing keeps the value.
  v = 3.0f;
  EXPECT_EQ(Math::DampTowards(4.0f, 10.0f, v, 1.0f, 0.0f), 4.0f);
  EXPECT_EQ(v, 3.0f);
}

// Motion along one axis must reproduce the scalar numbers, with the resting axis staying exactly
// 0. The second half repeats the stop on the target, where the whole velocity vector is cleared.
TEST(MathTest, DampTowardsVectors) {
  Vec2 v;
  const Vec2 r = Math::DampTowards(Vec2(0, 0), Vec2(10, 0), v, 1.0f, 0.5f);
  EXPECT_NEAR(r.x, 10.0f - 20.0f / 2.715f, 1e-5f);
  EXPECT_EQ(r.y, 0.0f);
  EXPECT_NEAR(v.x, 20.0f / 2.715f, 1e-5f);
  Vec3 v3(100, 0, 0);
  EXPECT_EQ(Math::DampTowards(Vec3(0, 0, 0), Vec3(1, 0, 0), v3, 1.0f, 0.5f), Vec3(1, 0, 0));
  EXPECT_EQ(v3, Vec3());
}

TEST(MathTest, ReflectAndFinite) {
  // Follows v - 2 * dot(v, n) * n with a unit normal: the dot product is -2, so 4 is added to y
  // and -2 becomes 2.
  EXPECT_EQ(Math::Reflect(Vec3(1, -2, 0), Vec3(0, 1, 0)), Vec3(1, 2, 0));
  EXPECT_EQ(Math::Reflect(Vec2(-3, 1), Vec2(1, 0)), Vec2(3, 1));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_TRUE(Math::IsFinite(Vec3(1, 2, 3)));
  EXPECT_FALSE(Math::IsFinite(Vec3(1, nan, 3)));
  EXPECT_FALSE(Math::IsFinite(Vec2(inf, 0)));
  EXPECT_FALSE(Math::IsFinite(Quat(0, 0, 0, -inf)));
  EXPECT_TRUE(Math::IsFinite(Quat::Identity()));
  // The product overflows double to infinity, which covers the scalar form.
  EXPECT_FALSE(Math::IsFinite(1e300 * 1e300));
}

}  // namespace
}  // namespace engine
