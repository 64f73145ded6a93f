/*
 * Checks rotations and vector arithmetic against results worked out by hand. Rotations are mostly
 * judged by what they do to a vector, compared within a tolerance, because two quaternions of
 * opposite sign describe the same rotation. Exact equality is kept for results that must be
 * precise, such as the identity or zero returned for degenerate input. The vector tests rely on
 * that equality being exact, which the last test confirms.
 */
#include "engine/core/Quat.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/core/Vec4.h"

namespace engine {
namespace {

constexpr float Tol = 1e-5f;

void ExpectVec3Near(Vec3 actual, Vec3 expected, float tol = Tol) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
  EXPECT_NEAR(actual.z, expected.z, tol);
}

// Angles in [0, 360) compared on the circle, so 359.99999 and 0 are close.
void ExpectAnglesNear(Vec3 actual, Vec3 expected, float tol = 1e-3f) {
  // The difference is folded into [0, 360) and the shorter way round is taken: 359.9999 against 0
  // differs by 359.9999, and 360 minus that is 0.0001.
  auto circle = [](float a, float b) {
    float d = std::fmod(std::fabs(a - b), 360.0f);
    return std::fmin(d, 360.0f - d);
  };
  EXPECT_LE(circle(actual.x, expected.x), tol) << actual.x << " vs " << expected.x;
  EXPECT_LE(circle(actual.y, expected.y), tol) << actual.y << " vs " << expected.y;
  EXPECT_LE(circle(actual.z, expected.z), tol) << actual.z << " vs " << expected.z;
}

struct RotateCase {
  std::string name;
  Vec3 euler;
  Vec3 input;
  Vec3 expected;
};

// Single-axis rows pass whatever the order of composition; the mixed rows are what fix it. For
// (90, 0, 90), applying X before Z would leave the X axis on Y instead of Z.
TEST(QuatTest, EulerRotatesByHand) {
  // Right-handed rotations, worked out by hand:
  // +90 about X takes Y to Z; +90 about Y takes Z to X; +90 about Z takes X to Y.
  const std::vector<RotateCase> cases = {
      {"x90 y", {90, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {"x90 z", {90, 0, 0}, {0, 0, 1}, {0, -1, 0}},
      {"x90 x unchanged", {90, 0, 0}, {1, 0, 0}, {1, 0, 0}},
      {"y90 z", {0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
      {"y90 x", {0, 90, 0}, {1, 0, 0}, {0, 0, -1}},
      {"z90 x", {0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
      {"z90 y", {0, 0, 90}, {0, 1, 0}, {-1, 0, 0}},
      {"z-90 x", {0, 0, -90}, {1, 0, 0}, {0, -1, 0}},
      {"z180 x", {0, 0, 180}, {1, 0, 0}, {-1, 0, 0}},
      // Order Z then X then Y: X axis -> (Z90) Y -> (X90) Z -> (Y90) X.
      {"zxy order x", {90, 90, 90}, {1, 0, 0}, {1, 0, 0}},
      // Y axis -> (Z90) -X -> (X90) -X -> (Y90) Z.
      {"zxy order y", {90, 90, 90}, {0, 1, 0}, {0, 0, 1}},
      // Z then X only: X -> Y -> Z.
      {"zx order", {90, 0, 90}, {1, 0, 0}, {0, 0, 1}},
  };
  for (const RotateCase& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectVec3Near(Quat::Euler(c.euler) * c.input, c.expected);
  }
}

TEST(QuatTest, EulerAnglesReadBackInRange) {
  struct Case {
    Vec3 in;
    Vec3 out;
  };
  // Angles come back in [0, 360), so -80 reads as 280 and 725 as 725 - 720 = 5. At x = 90, Z turns
  // against Y about the same axis and Y gets y - z: (90, 0, 30) gives -30, read as 330.
  const std::vector<Case> cases = {
      {{0, 0, 0}, {0, 0, 0}},
      {{10, 20, 30}, {10, 20, 30}},
      {{0, 0, -90}, {0, 0, 270}},
      {{-10, -20, -30}, {350, 340, 330}},
      {{45, 200, 300}, {45, 200, 300}},
      {{0, 0, 360}, {0, 0, 0}},
      {{0, 0, 725}, {0, 0, 5}},
      {{80, 10, 5}, {80, 10, 5}},
      {{-80, 170, 190}, {280, 170, 190}},
      // x beyond 90 comes back as the equivalent with x folded: (100, 0, 0) == (80, 180, 180).
      {{100, 0, 0}, {80, 180, 180}},
      // Straight down: Y and Z share an axis, so it all reads back in Y.
      {{90, 30, 0}, {90, 30, 0}},
      {{90, 0, 30}, {90, 330, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
    const Vec3 e = Quat::Euler(c.in).EulerAngles();
    // The range is checked separately because the comparison on the circle would also accept 360
    // for 0 or -90 for 270.
    for (float v : {e.x, e.y, e.z}) {
      EXPECT_GE(v, 0.0f);
      EXPECT_LT(v, 360.0f);
    }
    ExpectAnglesNear(e, c.out, 2e-3f);
  }
}

TEST(QuatTest, TinyNegativeAngleIsBelow360) {
  // Floats near 360 are about 3e-5 apart, so adding 360 to -1e-6 rounds to exactly 360. The wrap
  // has to handle that result to stay below the limit.
  const Vec3 e = Quat::Euler(0, 0, -1e-6f).EulerAngles();
  EXPECT_LT(e.z, 360.0f);
  EXPECT_GE(e.z, 0.0f);
}

TEST(QuatTest, AngleAxisAndInverse) {
  // The axis has length 2 on purpose: it must be normalised, or the quaternion would not be a pure
  // rotation.
  const Quat q = Quat::AngleAxis(90.0f, Vec3(0, 0, 2));
  ExpectVec3Near(q * Vec3(1, 0, 0), {0, 1, 0});
  ExpectVec3Near(Quat::Inverse(q) * Vec3(0, 1, 0), {1, 0, 0});
  const Quat both = q * Quat::Inverse(q);
  EXPECT_NEAR(both.w, 1.0f, Tol);
  // A zero axis has no direction and a zero quaternion has no inverse; both fall back to the
  // identity instead of dividing by zero.
  EXPECT_EQ(Quat::AngleAxis(45.0f, Vec3()), Quat::Identity());
  EXPECT_EQ(Quat::Inverse(Quat(0, 0, 0, 0)), Quat::Identity());
}

TEST(QuatTest, ComposeAppliesRightFirst) {
  const Quat z90 = Quat::AngleAxis(90, Vec3::Forward());
  const Quat x90 = Quat::AngleAxis(90, Vec3::Right());
  // (x90 * z90) * X: Z turns X into Y, then X turns Y into Z.
  ExpectVec3Near((x90 * z90) * Vec3(1, 0, 0), {0, 0, 1});
  // With the order swapped, X leaves the X axis alone and Z then turns it into Y.
  ExpectVec3Near((z90 * x90) * Vec3(1, 0, 0), {0, 1, 0});
}

TEST(QuatTest, AngleBetweenRotations) {
  EXPECT_NEAR(Quat::Angle(Quat::Identity(), Quat::Euler(0, 0, 90)), 90.0f, 1e-3f);
  EXPECT_NEAR(Quat::Angle(Quat::Euler(0, 30, 0), Quat::Euler(0, 100, 0)), 70.0f, 1e-3f);
  // The angle is that of the shorter turn, so 270 degrees counts as 90.
  EXPECT_NEAR(Quat::Angle(Quat::Identity(), Quat::Euler(0, 0, 270)), 90.0f, 1e-3f);
  // Exact zero is a strict demand: if the angle is taken as twice the arc cosine of the dot
  // product, a dot one float step below 1 already gives about 0.04 degrees.
  EXPECT_EQ(Quat::Angle(Quat::Euler(10, 20, 30), Quat::Euler(10, 20, 30)), 0.0f);
}

TEST(QuatTest, FromToRotation) {
  struct Case {
    Vec3 from;
    Vec3 to;
  };
  // Lengths differ in some rows because direction alone matters. Opposite vectors have a zero
  // cross product and thus no unique axis; the check looks at where the vector lands, so any
  // perpendicular axis will do.
  const std::vector<Case> cases = {
      {{1, 0, 0}, {0, 1, 0}}, {{0, 2, 0}, {0, 0, 5}}, {{1, 1, 0}, {-1, 1, 0}},
      {{1, 0, 0}, {-1, 0, 0}}, {{0, 1, 0}, {0, -1, 0}}, {{1, 2, 3}, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.from.x << "," << c.from.y << "," << c.from.z);
    ExpectVec3Near(Quat::FromToRotation(c.from, c.to) * c.from.Normalized(), c.to.Normalized());
  }
  EXPECT_EQ(Quat::FromToRotation(Vec3(), Vec3(1, 0, 0)), Quat::Identity());
}

TEST(QuatTest, NormalizedAndExactEquality) {
  const Quat q = Quat(0, 0, 0, 2).Normalized();
  EXPECT_EQ(q, Quat::Identity());
  EXPECT_EQ(Quat(0, 0, 0, 0).Normalized(), Quat::Identity());
  // Equality has no tolerance: a difference of 1e-7 in one component makes two quaternions
  // unequal.
  EXPECT_NE(Quat(0, 0, 0, 1), Quat(0, 0, 1e-7f, 1));
}

// A length of 1e-5 or less yields the zero vector rather than a direction made of rounding noise.
// The limit applies to the length, not to a component: (5e-6, 5e-6) has length about 7.1e-6 and
// gives zero.
TEST(VecTest, NormalizedZeroAtTinyLength) {
  EXPECT_EQ(Vec3(1e-5f, 0, 0).Normalized(), Vec3());
  EXPECT_EQ(Vec3(0, 3, 4).Normalized(), Vec3(0, 0.6f, 0.8f));
  EXPECT_EQ(Vec2(5e-6f, 5e-6f).Normalized(), Vec2());
  EXPECT_EQ(Vec2(3, 4).Normalized(), Vec2(0.6f, 0.8f));
  EXPECT_EQ(Vec4(0, 0, 0, 1e-6f).Normalized(), Vec4());
  // Just above the limit still normalises.
  EXPECT_NEAR(Vec3(2e-5f, 0, 0).Normalized().x, 1.0f, 1e-6f);
}

TEST(VecTest, ArithmeticAndHelpers) {
  // Small whole numbers keep the sums and products exact in float, which is why exact comparison
  // works here.
  const Vec3 a(1, 2, 3), b(4, -5, 6);
  EXPECT_EQ(a + b, Vec3(5, -3, 9));
  EXPECT_EQ(a - b, Vec3(-3, 7, -3));
  EXPECT_EQ(-a, Vec3(-1, -2, -3));
  EXPECT_EQ(a * 2.0f, Vec3(2, 4, 6));
  EXPECT_EQ(2.0f * a, Vec3(2, 4, 6));
  EXPECT_EQ(b / 2.0f, Vec3(2, -2.5f, 3));
  EXPECT_EQ(Vec3::Scale(a, b), Vec3(4, -10, 18));
  EXPECT_EQ(Vec3::Dot(a, b), 4.0f - 10.0f + 18.0f);
  // (2*6 - 3*-5, 3*4 - 1*6, 1*-5 - 2*4)
  EXPECT_EQ(Vec3::Cross(a, b), Vec3(27, 6, -13));
  EXPECT_EQ(Vec3(3, 4, 12).Magnitude(), 13.0f);
  EXPECT_EQ(Vec3(3, 4, 12).SqrMagnitude(), 169.0f);
  EXPECT_EQ(Vec3::Distance(Vec3(1, 1, 1), Vec3(4, 5, 1)), 5.0f);
  EXPECT_EQ(Vec3::Lerp(Vec3(0, 0, 0), Vec3(10, 20, 30), 0.5f), Vec3(5, 10, 15));
  // Lerp clamps its factor to [0, 1], so 2 gives the end point and -1 the start; LerpUnclamped
  // carries on past the end.
  EXPECT_EQ(Vec3::Lerp(Vec3(0, 0, 0), Vec3(10, 20, 30), 2.0f), Vec3(10, 20, 30));
  EXPECT_EQ(Vec3::Lerp(Vec3(0, 0, 0), Vec3(10, 20, 30), -1.0f), Vec3(0, 0, 0));
  EXPECT_EQ(Vec3::LerpUnclamped(Vec3(0, 0, 0), Vec3(10, 20, 30), 2.0f), Vec3(20, 40, 60));
  EXPECT_EQ(Vec3::MoveTowards(Vec3(0, 0, 0), Vec3(0, 10, 0), 4.0f), Vec3(0, 4, 0));
  // A step longer than the distance left lands exactly on the target.
  EXPECT_EQ(Vec3::MoveTowards(Vec3(0, 0, 0), Vec3(0, 10, 0), 40.0f), Vec3(0, 10, 0));
  EXPECT_EQ(Vec3::Reflect(Vec3(1, -1, 0), Vec3(0, 1, 0)), Vec3(1, 1, 0));
  EXPECT_EQ(Vec2::Reflect(Vec2(3, -2), Vec2(0, 1)), Vec2(3, 2));
  EXPECT_EQ(Vec2::Dot(Vec2(1, 2), Vec2(3, 4)), 11.0f);
  EXPECT_EQ(Vec2::Distance(Vec2(0, 0), Vec2(3, 4)), 5.0f);
}

TEST(VecTest, Vec2AndVec3Convert) {
  // Copy initialisation compiles only with an implicit conversion, so these lines also check that
  // Vec2 and Vec3 convert both ways without a cast. Going up sets z to 0 and going down drops it.
  const Vec3 fromTwo = Vec2(1, 2);
  EXPECT_EQ(fromTwo, Vec3(1, 2, 0));
  const Vec2 fromThree = Vec3(4, 5, 6);
  EXPECT_EQ(fromThree, Vec2(4, 5));
  const Vec4 fromVec3(Vec3(1, 2, 3), 4);
  EXPECT_EQ(fromVec3, Vec4(1, 2, 3, 4));
  EXPECT_EQ(static_cast<Vec3>(fromVec3), Vec3(1, 2, 3));
}

TEST(VecTest, EqualityIsExact) {
  // nextafter gives the closest float above 3, the smallest change that equality has to notice.
  EXPECT_NE(Vec3(1, 2, 3), Vec3(1, 2, std::nextafter(3.0f, 4.0f)));
  EXPECT_NE(Vec2(0.1f, 0), Vec2(0.1f + 1e-7f, 0));
  // Components follow float comparison rather than their bits, so the two zeros are equal.
  EXPECT_EQ(Vec2(0.0f, 0), Vec2(-0.0f, 0));
}

}  // namespace
}  // namespace engine
