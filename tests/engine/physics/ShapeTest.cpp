/*
 * Checks that 2D colliders report the bounds, and answer the ray and point queries, that their
 * authored sizes, points and offsets call for once the object's transform is applied. A test
 * creates a scene object, adds a shape component and compares Bounds() or the Physics2D results
 * with values worked out by hand. Several queries follow a setter with no frame in between, so a
 * changed shape or transform has to be visible to them at once. Tests about movement or bodies
 * advance the world with Frames() first, and refused input is seen through the fixture's log.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/SceneObject.h"

#include "engine/physics/Body2D.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/CircleShape.h"
#include "engine/physics/EdgeChain.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonShape.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// Adds nothing of its own: Frames() and log, used in the tests below, are inherited.
class ShapeTest : public testsupport::EngineTest {};

// The make function adds the shape and hands it back as a Shape2D, so boxes and circles go through
// the same Bounds() call. The center and size are the expected world values, after position, scale
// and rotation.
struct BoundsCase {
  const char* name;
  Vec3 position, scale, euler;
  std::function<engine::Shape2D&(engine::SceneObject&)> make;
  Vec2 center, size;
};

TEST_F(ShapeTest, BoundsFollowTheAuthoredShapeWithoutSkin) {
  // Returns a second lambda that runs later, inside the case loop. It must capture by value,
  // because size and offset are parameters that are gone by then.
  auto box = [](Vec2 size, Vec2 offset) {
    return [=](engine::SceneObject& o) -> engine::Shape2D& {
      auto& b = o.AddComponent<engine::BoxShape>();
      b.SetSize(size);
      b.SetOffset(offset);
      return b;
    };
  };
  auto circle = [](float r, Vec2 offset) {
    return [=](engine::SceneObject& o) -> engine::Shape2D& {
      auto& c = o.AddComponent<engine::CircleShape>();
      c.SetRadius(r);
      c.SetOffset(offset);
      return c;
    };
  };
  // The offset is scaled and turned with the object, while the size stays positive under a mirror:
  // at x = 1 with scale -2, the offset 0.5 puts the centre at 1 - 1 = 0 and the width is still 4.
  // A circle stays round under uneven scale by taking the larger factor, so radius 0.5 under (2,
  // 3) gives a diameter of 3. A box with one zero side reports no extent at all, yet keeps its
  // centre at the object.
  const BoundsCase cases[] = {
      {"plain box", {1, 2, 0}, {1, 1, 1}, {0, 0, 0}, box({2, 1}, {0, 0}), {1, 2}, {2, 1}},
      {"offset and scale", {1, 2, 0}, {2, 1, 1}, {0, 0, 0}, box({2, 1}, {0.5f, 0}), {2, 2}, {4, 1}},
      {"mirrored by x scale", {1, 2, 0}, {-2, 1, 1}, {0, 0, 0}, box({2, 1}, {0.5f, 0}), {0, 2}, {4, 1}},
      {"turned a quarter", {0, 0, 0}, {1, 1, 1}, {0, 0, 90}, box({2, 1}, {1, 0}), {0, 1}, {1, 2}},
      {"zero size", {3, 3, 0}, {1, 1, 1}, {0, 0, 0}, box({0, 1}, {0, 0}), {3, 3}, {0, 0}},
      {"circle under uneven scale", {0, 0, 0}, {2, 3, 1}, {0, 0, 0}, circle(0.5f, {1, 0}), {2, 0}, {3, 3}},
      {"circle mirrored", {0, 0, 0}, {-1, 1, 1}, {0, 0, 0}, circle(1, {1, 1}), {-1, 1}, {2, 2}},
  };
  for (const BoundsCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto& o = engine::SceneObject::Create(c.name);
    o.Transform().SetPosition(c.position);
    o.Transform().SetLocalScale(c.scale);
    o.Transform().SetEuler(c.euler);
    const engine::Bounds b = c.make(o).Bounds();
    EXPECT_NEAR(b.center.x, c.center.x, 1e-5);
    EXPECT_NEAR(b.center.y, c.center.y, 1e-5);
    EXPECT_NEAR(b.Size().x, c.size.x, 1e-5);
    EXPECT_NEAR(b.Size().y, c.size.y, 1e-5);
    EXPECT_NEAR(b.center.z, c.position.z, 1e-6);
  }
}

TEST_F(ShapeTest, BoundsOfABodysColliderStayExactAfterSteps) {
  auto& o = engine::SceneObject::Create("crate");
  auto& body = o.AddComponent<engine::Body2D>();
  body.SetType(engine::BodyType2D::Kinematic);
  body.SetVelocity({1, 0});
  auto& box = o.AddComponent<engine::BoxShape>();
  box.SetSize({0.5f, 0.25f});
  // At a velocity of 1 this means ten frames cover 0.2 s. The tight tolerances on the size below
  // leave no room for a margin added around the box by the simulation.
  Frames(10);  // moved 0.2
  EXPECT_NEAR(box.Bounds().center.x, 0.2f, 1e-5);
  EXPECT_NEAR(box.Bounds().Size().x, 0.5f, 1e-6);
  EXPECT_NEAR(box.Bounds().Size().y, 0.25f, 1e-6);
  EXPECT_EQ(box.AttachedBody(), &body);
}

TEST_F(ShapeTest, RaysSeeTheMirroredOffset) {
  auto& o = engine::SceneObject::Create("hero");
  auto& box = o.AddComponent<engine::BoxShape>();
  box.SetOffset({2, 0});
  EXPECT_TRUE(engine::Physics2D::Raycast({2, 5}, {0, -1}));
  // Flipping the x scale carries the offset from 2 to -2, so the same ray now has to miss and the
  // one at x = -2 has to hit. The box keeps its default size, whose top edge is at y = 0.5.
  o.Transform().SetLocalScale({-1, 1, 1});
  EXPECT_FALSE(engine::Physics2D::Raycast({2, 5}, {0, -1}));
  const auto hit = engine::Physics2D::Raycast({-2, 5}, {0, -1});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.point.y, 0.5f, 1e-5);
}

TEST_F(ShapeTest, ConcavePolygonKeepsItsNotch) {
  auto& o = engine::SceneObject::Create("L");
  auto& poly = o.AddComponent<engine::PolygonShape>();
  // An L: the square 0..2 x 0..2 without its top-right quarter.
  poly.SetPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
  // The ray at x = 1.5 tells the L from its convex hull: the hull's slanted edge from (2, 1) to
  // (1, 2) would stop it at y = 1.5, while the real notch lets it down to y = 1.
  const auto intoNotch = engine::Physics2D::Raycast({1.5f, 5}, {0, -1});
  ASSERT_TRUE(intoNotch);
  EXPECT_NEAR(intoNotch.point.y, 1, 1e-5);
  const auto leftArm = engine::Physics2D::Raycast({0.5f, 5}, {0, -1});
  ASSERT_TRUE(leftArm);
  EXPECT_NEAR(leftArm.point.y, 2, 1e-5);
  EXPECT_EQ(engine::Physics2D::OverlapPoint({1.5f, 1.5f}), nullptr);
  EXPECT_EQ(engine::Physics2D::OverlapPoint({1.5f, 0.5f}), &poly);
  EXPECT_NEAR(poly.Bounds().Size().x, 2, 1e-5);
}

TEST_F(ShapeTest, PolygonOfManySidesIsSolidAllRound) {
  // Twenty corners on a circle of radius 2: more than one simulation polygon takes, so it is
  // built in pieces, and every direction must still meet its rim.
  auto& o = engine::SceneObject::Create("wheel");
  std::vector<Vec2> corners;
  constexpr int Sides = 20;
  constexpr float Pi = 3.14159265f;
  for (int i = 0; i < Sides; ++i) {
    const float a = 2.0f * Pi * float(i) / Sides;
    corners.push_back({2.0f * std::cos(a), 2.0f * std::sin(a)});
  }
  auto& poly = o.AddComponent<engine::PolygonShape>();
  poly.SetPoints(corners);
  // Rays at the middle of each side and at each corner, from 5 units out toward the centre.
  const float apothem = 2.0f * std::cos(Pi / Sides);
  // Forty rays, 9 degrees apart. An even i points at corner i / 2, and an odd i at the middle of a
  // side.
  for (int i = 0; i < 2 * Sides; ++i) {
    SCOPED_TRACE(i);
    const float a = Pi * float(i) / Sides;
    const Vec2 out(std::cos(a), std::sin(a));
    const auto hit = engine::Physics2D::Raycast(out * 5.0f, out * -1.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider.Get(), &poly);
    // A corner is 2 from the centre, so its ray travels 3. The middle of a side is nearer, at 2 *
    // cos(9 degrees), about 1.975, so its ray travels about 3.025. The 1e-3 tolerance is far
    // smaller than that difference.
    EXPECT_NEAR(hit.distance, 5.0f - (i % 2 == 0 ? 2.0f : apothem), 1e-3);
    // Just inside the rim in every direction, so a gap between the pieces at this distance would
    // show up here.
    EXPECT_EQ(engine::Physics2D::OverlapPoint(out * (apothem - 0.05f)), &poly);
  }
  EXPECT_EQ(engine::Physics2D::OverlapPoint({2.1f, 0}), nullptr);
}

TEST_F(ShapeTest, DegenerateShapesTouchNothingAndDoNotFail) {
  struct Case {
    const char* name;
    std::function<void(engine::SceneObject&)> make;
  };
  const Case cases[] = {
      {"collinear polygon", [](engine::SceneObject& o) { o.AddComponent<engine::PolygonShape>().SetPoints({{0, 0}, {1, 0}, {2, 0}}); }},
      {"two-point polygon", [](engine::SceneObject& o) { o.AddComponent<engine::PolygonShape>().SetPoints({{0, 0}, {1, 1}}); }},
      {"repeated points", [](engine::SceneObject& o) { o.AddComponent<engine::PolygonShape>().SetPoints({{0, 0}, {0, 0}, {0, 0}, {0, 0}}); }},
      {"empty chain", [](engine::SceneObject& o) { o.AddComponent<engine::EdgeChain>().SetPoints({}); }},
      {"one-point chain", [](engine::SceneObject& o) { o.AddComponent<engine::EdgeChain>().SetPoints({{0, 0}}); }},
      {"chain of near points", [](engine::SceneObject& o) { o.AddComponent<engine::EdgeChain>().SetPoints({{0, 0}, {0.0001f, 0}}); }},
      {"zero box", [](engine::SceneObject& o) { o.AddComponent<engine::BoxShape>().SetSize({0, 0}); }},
      {"negative circle", [](engine::SceneObject& o) { o.AddComponent<engine::CircleShape>().SetRadius(-1); }},
      {"zero scale", [](engine::SceneObject& o) { o.Transform().SetLocalScale({0, 0, 1}); o.AddComponent<engine::BoxShape>(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case leaves its object at the default position, where a shape remaining from the case
    // before would stand in the path of this case's ray.
    engine::Engine::Init();
    auto& o = engine::SceneObject::Create("odd");
    c.make(o);
    auto& body = o.AddComponent<engine::Body2D>();
    Frames(2);
    EXPECT_NEAR(body.Mass(), 1.0f, 1e-6);
    // At x = 0.01 the ray crosses the span of the collinear points and the line from (0, 0) to (1,
    // 1), so a sliver built from either would be hit. Falling back to a default-sized box would be
    // noticed as well.
    EXPECT_FALSE(engine::Physics2D::Raycast({0.01f, 5}, {0, -1}, 10)) << "the degenerate part is not hit";
  }
}

TEST_F(ShapeTest, SelfCrossingPolygonBuildsWithoutFailing) {
  auto& o = engine::SceneObject::Create("bow tie");
  auto& poly = o.AddComponent<engine::PolygonShape>();
  // The sides (0, 0)-(1, 1) and (1, 0)-(0, 1) cross at (0.5, 0.5). The test fixes just the absence
  // of errors and the width of the bounds, not which areas end up solid.
  poly.SetPoints({{0, 0}, {1, 1}, {1, 0}, {0, 1}});
  o.AddComponent<engine::Body2D>();
  Frames(2);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  EXPECT_NEAR(poly.Bounds().Size().x, 1, 1e-5);
}

TEST_F(ShapeTest, EdgeChainIsSolidFromBothSides) {
  auto& o = engine::SceneObject::Create("floor");
  o.AddComponent<engine::EdgeChain>().SetPoints({{-5, 0}, {0, 0}, {5, 1}});
  const auto fromAbove = engine::Physics2D::Raycast({-2, 3}, {0, -1});
  ASSERT_TRUE(fromAbove);
  EXPECT_NEAR(fromAbove.point.y, 0, 1e-5);
  EXPECT_NEAR(fromAbove.normal.y, 1, 1e-5);
  // The normal faces the side the ray comes from, so the same segment reports +1 from above and -1
  // from below.
  const auto fromBelow = engine::Physics2D::Raycast({-2, -3}, {0, 1});
  ASSERT_TRUE(fromBelow);
  EXPECT_NEAR(fromBelow.normal.y, -1, 1e-5);
  // Halfway along the second segment, which climbs from (0, 0) to (5, 1), the height is 0.5.
  EXPECT_NEAR(engine::Physics2D::Raycast({2.5f, 3}, {0, -1}).point.y, 0.5f, 1e-5);
}

TEST_F(ShapeTest, NonFiniteSizesAreRefused) {
  auto& o = engine::SceneObject::Create("box");
  auto& box = o.AddComponent<engine::BoxShape>();
  box.SetSize({2, 2});
  // One bad component refuses the whole vector: the finite height 1 is dropped too and the size
  // stays (2, 2). Each refused call logs one error, which makes two with the offset below.
  box.SetSize({std::nanf(""), 1});
  box.SetOffset({INFINITY, 0});
  EXPECT_EQ(box.Size(), Vec2(2, 2));
  EXPECT_EQ(box.Offset(), Vec2(0, 0));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

TEST_F(ShapeTest, ColliderMovesToABodyAddedLater) {
  auto& o = engine::SceneObject::Create("late");
  auto& box = o.AddComponent<engine::BoxShape>();
  EXPECT_EQ(box.AttachedBody(), nullptr);
  auto& body = o.AddComponent<engine::Body2D>();
  // The collider changes over as soon as the body is added, before a frame has run.
  EXPECT_EQ(box.AttachedBody(), &body);
  engine::Physics2D::SetGravity({0, -10});
  Frames(1);
  EXPECT_LT(o.Transform().Position().y, 0.0f);
  // The top of the default box rests at 0.5, so a hit below that shows that the collider fell
  // along with the body and not just the transform.
  EXPECT_LT(engine::Physics2D::Raycast({0, 5}, {0, -1}).point.y, 0.5f);
}

TEST_F(ShapeTest, LayerNamesMapBothWays) {
  engine::Physics2D::SetLayerName(8, "Terrain");
  engine::Physics2D::SetLayerName(25, "Soft Terrain");
  EXPECT_EQ(engine::Physics2D::LayerFromName("Terrain"), 8);
  EXPECT_EQ(engine::Physics2D::LayerFromName("Soft Terrain"), 25);
  // An unknown name gives -1, which is no valid layer, whereas a layer without a name gives an
  // empty string.
  EXPECT_EQ(engine::Physics2D::LayerFromName("Nowhere"), -1);
  EXPECT_EQ(engine::Physics2D::LayerName(8), "Terrain");
  EXPECT_EQ(engine::Physics2D::LayerName(9), "");
  engine::Physics2D::IgnoreLayerCollision(40, 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Physics2D.IgnoreLayerCollision: layer 40 is outside 0..31"));
}

}  // namespace
