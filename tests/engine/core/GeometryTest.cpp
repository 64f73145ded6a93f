/*
 * Checks matrices, colours, rectangles and bounding boxes against values worked out by hand.
 * Results that pass through rotation or inversion are compared with a tolerance, and those that
 * floats hold exactly with ==. The matrix tests send points through a transform and back,
 * including transforms that flatten an axis and so have no true inverse. Edge rules differ between
 * the shapes: a Rect leaves out its far edges, while Bounds counts its surface as inside.
 */
#include "engine/core/Mat4.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/Color32.h"
#include "engine/core/Rect.h"

namespace engine {
namespace {

void ExpectVec3Near(Vec3 actual, Vec3 expected, float tol = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
  EXPECT_NEAR(actual.z, expected.z, tol);
}

void ExpectNoNaN(const Mat4& m) {
  // isfinite also turns down infinities, so a division by zero is caught even where it yields no
  // NaN.
  for (float v : m.m) EXPECT_TRUE(std::isfinite(v));
}

void ExpectIdentity(const Mat4& m, float tol = 1e-5f) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(m(r, c), r == c ? 1.0f : 0.0f, tol) << r << "," << c;
}

TEST(Mat4Test, TrsScalesRotatesThenMoves) {
  const Mat4 m = Mat4::TRS(Vec3(1, 2, 3), Quat::Euler(0, 0, 90), Vec3(2, 3, 4));
  // (1,0,0) -> scaled (2,0,0) -> turned (0,2,0) -> moved (1,4,3).
  ExpectVec3Near(m.MultiplyPoint3x4(Vec3(1, 0, 0)), Vec3(1, 4, 3));
  ExpectVec3Near(m.MultiplyPoint(Vec3(1, 0, 0)), Vec3(1, 4, 3));
  // Directions skip the move: (0,1,0) -> (0,3,0) -> (-3,0,0).
  ExpectVec3Near(m.MultiplyVector(Vec3(0, 1, 0)), Vec3(-3, 0, 0));
  // The scales multiply to 2 * 3 * 4 = 24; rotation contributes a factor of 1 and the move does
  // not count.
  EXPECT_NEAR(m.Determinant(), 24.0f, 1e-4f);
  const Mat4 inv = m.Inverse();
  ExpectVec3Near(inv.MultiplyPoint3x4(Vec3(1, 4, 3)), Vec3(1, 0, 0));
  ExpectIdentity(m * inv);
  ExpectIdentity(inv * m);
}

TEST(Mat4Test, MultiplyOrderAndTranspose) {
  const Mat4 t = Mat4::Translate(Vec3(1, 2, 3));
  const Mat4 s = Mat4::Scale(Vec3(2, 2, 2));
  // The right-hand matrix acts first: (1,1,1) is doubled to (2,2,2) and then moved to (3,4,5). In
  // the swapped product it is moved to (2,3,4) and then doubled to (4,6,8).
  EXPECT_EQ((t * s).MultiplyPoint3x4(Vec3(1, 1, 1)), Vec3(3, 4, 5));
  EXPECT_EQ((s * t).MultiplyPoint3x4(Vec3(1, 1, 1)), Vec3(4, 6, 8));
  // Indexes are row, then column, and the move sits in the last column; transposing takes it to
  // the last row.
  EXPECT_EQ(t(0, 3), 1.0f);
  EXPECT_EQ(t.Transposed()(3, 0), 1.0f);
  EXPECT_EQ(t.Transposed().Transposed(), t);
  EXPECT_EQ(Mat4::Identity() * t, t);
  EXPECT_EQ(t.Column(3), Vec4(1, 2, 3, 1));
  EXPECT_EQ(t.Row(0), Vec4(1, 0, 0, 1));
  EXPECT_EQ(t * Vec4(0, 0, 0, 1), Vec4(1, 2, 3, 1));
  // With w = 0 the last column drops out, so the vector is not moved; the line above, with w = 1,
  // picks up the whole move.
  EXPECT_EQ(t * Vec4(1, 1, 1, 0), Vec4(1, 1, 1, 0));
}

TEST(Mat4Test, ZeroScaleAxisInvertsWithoutNaN) {
  struct Case {
    Vec3 scale;
    Vec3 local;     // a point with no extent on the lost axes
  };
  const std::vector<Case> cases = {
      {{2, 0, 1}, {1, 0, 2}},
      {{0, 3, 1}, {0, -1, 5}},
      {{1, 1, 0}, {4, 2, 0}},
      {{0, 0, 2}, {0, 0, 3}},
  };
  const Vec3 position(5, -1, 2);
  const Quat rotation = Quat::Euler(10, 20, 30);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.scale.x << "," << c.scale.y << "," << c.scale.z);
    const Mat4 m = Mat4::TRS(position, rotation, c.scale);
    const Mat4 inv = m.Inverse();
    ExpectNoNaN(inv);
    // A flattened axis cannot be recovered, so the round trip holds just for points that already
    // had 0 on it.
    ExpectVec3Near(inv.MultiplyPoint3x4(m.MultiplyPoint3x4(c.local)), c.local, 1e-4f);
    // Any world point maps to a local point whose lost axes read 0.
    const Vec3 any = inv.MultiplyPoint3x4(Vec3(100, 50, -7));
    if (c.scale.x == 0.0f) {
      EXPECT_NEAR(any.x, 0.0f, 1e-5f);
    }
    if (c.scale.y == 0.0f) {
      EXPECT_NEAR(any.y, 0.0f, 1e-5f);
    }
    if (c.scale.z == 0.0f) {
      EXPECT_NEAR(any.z, 0.0f, 1e-5f);
    }
  }
  // With all three axes flattened the inverse must send the test point to the origin exactly, not
  // merely near it.
  const Mat4 all = Mat4::TRS(position, rotation, Vec3()).Inverse();
  ExpectNoNaN(all);
  EXPECT_EQ(all.MultiplyPoint3x4(Vec3(3, 4, 5)), Vec3());
}

TEST(Mat4Test, TinyUniformScaleStillInvertsExactly) {
  const Mat4 m = Mat4::TRS(Vec3(1, 0, 0), Quat::Identity(), Vec3(1e-4f, 1e-4f, 1e-4f));
  // The determinant is about 1e-12, yet this must not count as a zero scale: 0.0002 / 0.0001 = 2
  // and 0.0001 / 0.0001 = 1. The wide tolerance is needed because dividing by 1e-4 enlarges the
  // rounding error in 1.0002f ten thousand times.
  ExpectVec3Near(m.Inverse().MultiplyPoint3x4(Vec3(1.0002f, 0.0001f, 0)), Vec3(2, 1, 0), 1e-2f);
}

TEST(Mat4Test, ProjectiveInverseAndDivide) {
  Mat4 p = Mat4::Identity();
  p(3, 2) = 1.0f;  // w = z
  p(3, 3) = 0.0f;
  // Keeps the matrix invertible: without it rows 2 and 3 would both be (0,0,1,0).
  p(2, 3) = -1.0f;
  EXPECT_FALSE(p.IsAffine());
  // (2,4,2): w = 2, z' = 2 - 1 = 1 -> (1, 2, 0.5).
  ExpectVec3Near(p.MultiplyPoint(Vec3(2, 4, 2)), Vec3(1, 2, 0.5f));
  ExpectIdentity(p * p.Inverse());
  Mat4 singular = p;
  // A row of zeros leaves a projective matrix with no inverse; the result is then a
  // default-constructed Mat4 rather than infinities.
  singular.SetRow(1, Vec4());
  const Mat4 zero = singular.Inverse();
  ExpectNoNaN(zero);
  EXPECT_EQ(zero, Mat4());
}

TEST(ColorTest, LerpConstantsAndExactEquality) {
  EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
  // Lerp clamps its factor, so 3 acts as 1 and gives the end colour; LerpUnclamped extrapolates,
  // alpha included, so -1 gives -1 in each channel.
  EXPECT_EQ(Color::Lerp(Color::Clear(), Color::Red(), 3.0f), Color::Red());
  EXPECT_EQ(Color::LerpUnclamped(Color(0, 0, 0, 0), Color(1, 1, 1, 1), -1.0f), Color(-1, -1, -1, -1));
  EXPECT_EQ(Color::Yellow(), Color(1.0f, 0.92156863f, 0.015686275f, 1.0f));
  EXPECT_EQ(Color::Clear().a, 0.0f);
  EXPECT_EQ(Color::White() * Color(0.5f, 0.25f, 1, 0.5f), Color(0.5f, 0.25f, 1, 0.5f));
  // 0.99999994f is the closest float below 1, so this shows that comparison has no tolerance.
  EXPECT_NE(Color(1, 1, 1, 1), Color(1, 1, 1, 0.99999994f));
  EXPECT_EQ(Color(1, 0, 0).a, 1.0f);
}

TEST(ColorTest, Color32Conversion) {
  // 0.5 * 255 = 127.5, a half, rounds to the even 128.
  EXPECT_EQ(Color32::FromColor(Color(0.5f, 0, 1, 2)), Color32(128, 0, 255, 255));
  EXPECT_EQ(Color32::FromColor(Color(-1, 0.2f, 2.0f / 255.0f, 0)), Color32(0, 51, 2, 0));
  EXPECT_EQ(Color32::FromColor(Color(std::nanf(""), 1, 1, 1)), Color32(0, 255, 255, 255));
  EXPECT_EQ(Color32(255, 0, 51, 0).ToColor(), Color(1, 0, 0.2f, 0));
  EXPECT_EQ(Color32(0, 0, 0).a, 255);
  // Each byte value must survive the trip through float and back, which truncating instead of
  // rounding could break.
  for (int i = 0; i < 256; ++i) {
    const auto b = static_cast<std::uint8_t>(i);
    EXPECT_EQ(Color32::FromColor(Color32(b, b, b, b).ToColor()), Color32(b, b, b, b)) << i;
  }
}

TEST(RectTest, ContainsAndOverlaps) {
  const Rect r(0, 0, 10, 5);
  struct PointCase {
    Vec2 p;
    bool inside;
  };
  // The near edges belong to the rectangle and the far ones do not: (0,0) is inside, (10,0) is
  // outside, and (5,5) is outside because the height is 5.
  const std::vector<PointCase> points = {
      {{0, 0}, true}, {{10, 0}, false}, {{9.99f, 4.99f}, true}, {{5, 5}, false}, {{-0.01f, 1}, false},
  };
  for (const PointCase& c : points) {
    SCOPED_TRACE(::testing::Message() << c.p.x << "," << c.p.y);
    EXPECT_EQ(r.Contains(c.p), c.inside);
  }
  EXPECT_FALSE(r.Overlaps(Rect(10, 0, 5, 5)));  // touching edge
  EXPECT_TRUE(r.Overlaps(Rect(9, 4, 5, 5)));
  EXPECT_TRUE(r.Overlaps(Rect(2, 2, 1, 1)));    // inside
  EXPECT_FALSE(r.Overlaps(Rect(0, 6, 1, 1)));
}

TEST(RectTest, EdgesAndCenter) {
  const Rect m = Rect::MinMaxRect(1, 2, 4, 6);
  EXPECT_EQ(m, Rect(1, 2, 3, 4));
  EXPECT_EQ(m.Center(), Vec2(2.5f, 4));
  EXPECT_EQ(m.XMax(), 4.0f);
  EXPECT_EQ(m.YMax(), 6.0f);
  Rect r(1, 2, 3, 4);
  // Moving one edge keeps the opposite one: the right edge stays at 4, so the width grows from 3
  // to 4. Likewise SetYMax(10) keeps the lower edge at 2 and makes the height 8.
  r.SetXMin(0);
  EXPECT_EQ(r, Rect(0, 2, 4, 4));
  r.SetYMax(10);
  EXPECT_EQ(r, Rect(0, 2, 4, 8));
  // Moving the centre keeps the size, so the corner lands at minus half of it: (-2,-4).
  r.SetCenter(Vec2(0, 0));
  EXPECT_EQ(r, Rect(-2, -4, 4, 8));
}

TEST(BoundsTest, EncapsulateContainsIntersects) {
  // The constructor takes a centre and a full size; extents hold half of that size.
  Bounds b(Vec3(0, 0, 0), Vec3(2, 4, 6));
  EXPECT_EQ(b.extents, Vec3(1, 2, 3));
  EXPECT_EQ(b.Min(), Vec3(-1, -2, -3));
  EXPECT_EQ(b.Max(), Vec3(1, 2, 3));
  EXPECT_TRUE(b.Contains(Vec3(1, 2, 3)));  // corner counts
  EXPECT_FALSE(b.Contains(Vec3(1.01f, 0, 0)));
  // The x range -1..1 stretches to -1..3, which moves the centre to 1 and makes the extent 2; y
  // and z already cover 0.
  b.Encapsulate(Vec3(3, 0, 0));
  EXPECT_EQ(b.center, Vec3(1, 0, 0));
  EXPECT_EQ(b.extents, Vec3(2, 2, 3));
  EXPECT_EQ(b.Size(), Vec3(4, 4, 6));
  b.Encapsulate(Bounds::FromMinMax(Vec3(-5, -5, -5), Vec3(-4, -4, -4)));
  EXPECT_EQ(b.Min(), Vec3(-5, -5, -5));
  EXPECT_EQ(b.Max(), Vec3(3, 2, 3));
  const Bounds unit(Vec3(), Vec3(2, 2, 2));
  // The x ranges -1..1 and 1..3 share one plane, and that counts here, unlike touching edges of a
  // Rect. In the next line the second box starts at 1.5, which leaves a gap.
  EXPECT_TRUE(unit.Intersects(Bounds(Vec3(2, 0, 0), Vec3(2, 2, 2))));   // faces touch
  EXPECT_FALSE(unit.Intersects(Bounds(Vec3(2.5f, 0, 0), Vec3(2, 2, 2))));
  EXPECT_TRUE(unit.Intersects(Bounds(Vec3(0, 0, 0), Vec3(0.5f, 0.5f, 0.5f))));
}

}  // namespace
}  // namespace engine
