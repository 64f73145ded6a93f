/*
 * Checks the ray, line, box sweep and overlap queries of Physics2D against a small scene that the
 * fixture builds afresh for each test. Most tests are tables: a loop runs each row under its own
 * trace name, then compares the collider's name and the hit's numbers, with an empty name standing
 * for an expected miss. The others change a switch, a transform or a layer and query again
 * straight away, without stepping the world in between. Expected numbers follow from the scene's
 * geometry, so moving or resizing a fixture object means working the tables out again.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "engine/core/World.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/CircleShape.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/RayHit2D.h"
#include "tests/engine/physics/PhysicsTestKit.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Physics2D;
using engine::Vec2;
using physicstest::MakeBox;

constexpr float Inf = Physics2D::Infinity;
constexpr uint32_t All = Physics2D::AllLayers;

// Ground: top face at y = 0 from x = -10 to 10, layer 8. A trigger box of size 2 around (5, 5),
// layer 0. A circle of radius 1 around (-5, 5), layer 3.
class QueryTest : public testsupport::EngineTest {
 protected:
  // The ground's centre is at y = -1 and its height is 2, which puts its top face at 0. None of
  // the three objects has a body, so the queries here work on shapes alone. The layers differ so
  // that a mask can single out one object: 8 for the ground, 0 for the trigger, 3 for the ball.
  void SetUp() override {
    EngineTest::SetUp();
    MakeBox("ground", {0, -1}, {20, 2}, std::nullopt, false, 8);
    MakeBox("trigger", {5, 5}, {2, 2}, std::nullopt, true, 0);
    auto& ball = engine::SceneObject::Create("ball");
    ball.SetLayer(3);
    ball.Transform().SetPosition({-5, 5, 0});
    ball.AddComponent<engine::CircleShape>().SetRadius(1);
  }
};

struct RayCase {
  const char* name;
  Vec2 origin, direction;
  // Measured in world units whatever the direction's length: the row with direction (0, -7) still
  // hits at 5, not at 5/7.
  float distance;
  // Bit n admits layer n, so 1u << 8 leaves only the ground and ~(1u << 8) leaves everything but
  // the ground.
  uint32_t mask;
  const char* collider;  // "" for a miss
  Vec2 point, normal;
  float hitDistance;
};

// From (5, 10) downwards the trigger's top at y = 6 is 4 away and the ground 10 away, so the mask
// decides which one is reported. A ray that starts inside a collider hits it at distance 0, with
// the origin as point and the reversed direction as normal: going (1, 0) gives (-1, 0). A collider
// the mask excludes is passed through even from inside. A zero or negative length, a zero
// direction and NaN input all count as misses.
TEST_F(QueryTest, RaycastTable) {
  const float nan = std::nanf("");
  const RayCase cases[] = {
      {"down onto the ground", {0, 5}, {0, -1}, Inf, All, "ground", {0, 0}, {0, 1}, 5},
      {"unnormalised direction", {0, 5}, {0, -7}, 10, All, "ground", {0, 0}, {0, 1}, 5},
      {"too short", {0, 5}, {0, -1}, 4.9f, All, "", {0, 0}, {0, 0}, 0},
      {"masked out", {0, 5}, {0, -1}, Inf, ~(1u << 8), "", {0, 0}, {0, 0}, 0},
      {"only the terrain layer", {5, 10}, {0, -1}, Inf, 1u << 8, "ground", {5, 0}, {0, 1}, 10},
      {"trigger first", {5, 10}, {0, -1}, Inf, All, "trigger", {5, 6}, {0, 1}, 4},
      {"circle from above", {-5, 10}, {0, -1}, Inf, All, "ball", {-5, 6}, {0, 1}, 4},
      {"circle from the side", {-10, 5}, {1, 0}, Inf, All, "ball", {-6, 5}, {-1, 0}, 4},
      {"starts inside", {0, -1}, {1, 0}, Inf, All, "ground", {0, -1}, {-1, 0}, 0},
      {"starts inside the circle", {-5, 5}, {0, 1}, 3, All, "ball", {-5, 5}, {0, -1}, 0},
      {"starts inside, the ground ahead", {5, 5}, {0, -1}, Inf, All, "trigger", {5, 5}, {0, 1}, 0},
      {"starts inside a masked-out collider", {5, 5}, {0, -1}, Inf, 1u << 8, "ground", {5, 0}, {0, 1}, 5},
      {"starts on the circle's rim", {-5, 6}, {0, -1}, Inf, All, "ball", {-5, 6}, {0, 1}, 0},
      {"zero length", {0, 5}, {0, -1}, 0, All, "", {0, 0}, {0, 0}, 0},
      {"negative length", {0, 5}, {0, -1}, -1, All, "", {0, 0}, {0, 0}, 0},
      {"zero direction", {0, -1}, {0, 0}, 10, All, "", {0, 0}, {0, 0}, 0},
      {"NaN origin", {nan, 5}, {0, -1}, 10, All, "", {0, 0}, {0, 0}, 0},
      {"NaN direction", {0, 5}, {0, nan}, 10, All, "", {0, 0}, {0, 0}, 0},
      {"pointing away", {0, 5}, {0, 1}, Inf, All, "", {0, 0}, {0, 0}, 0},
  };
  for (const RayCase& c : cases) {
    SCOPED_TRACE(c.name);
    const engine::RayHit2D hit = Physics2D::Raycast(c.origin, c.direction, c.distance, c.mask);
    // A miss must also leave point and distance at zero, so no values from a rejected candidate
    // leak into the result.
    if (std::string(c.collider).empty()) {
      EXPECT_FALSE(hit);
      EXPECT_EQ(hit.point, Vec2(0, 0));
      EXPECT_EQ(hit.distance, 0.0f);
      continue;
    }
    // ASSERT ends the whole test here, since the lines below dereference the collider. Rows after
    // a failing one are then not run.
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->Object().name, c.collider);
    EXPECT_NEAR(hit.point.x, c.point.x, 1e-4);
    EXPECT_NEAR(hit.point.y, c.point.y, 1e-4);
    EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-4);
    EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-4);
    EXPECT_NEAR(hit.distance, c.hitDistance, 1e-4);
  }
}

// Layer, trigger flag, depth and placement changed between two queries, with no step between:
// the next query sees each change.
TEST_F(QueryTest, QueriesSeeChangesMadeSinceTheLastQuery) {
  // The fixture has just created this object, so the lookup is dereferenced directly. The lambdas
  // below capture it and box by reference, and both outlive the table.
  engine::SceneObject& ground = *engine::World::FindByName("ground");
  auto* box = ground.Get<engine::BoxShape>();
  struct Case {
    const char* name;
    std::function<void()> change;
    uint32_t mask;
    float minDepth;
    const char* collider;  // "" for a miss
  };
  // The rows build on each other and must stay in this order: every change remains in force for
  // the rows after it. For example, the third row changes nothing and finds the ground on layer 4
  // only because the second row moved it there.
  const Case cases[] = {
      {"as built", [] {}, All, -Inf, "ground"},
      {"moved to a masked-out layer", [&] { ground.SetLayer(4); }, ~(1u << 4), -Inf, ""},
      {"the new layer asked for", [] {}, 1u << 4, -Inf, "ground"},
      {"back on its old layer", [&] { ground.SetLayer(8); }, ~(1u << 4), -Inf, "ground"},
      {"turned into a trigger, triggers left out",
       [&] {
         // Both changes are needed for the miss: a trigger is still hit while queries see
         // triggers, as the next row shows by turning only the switch back.
         box->SetTrigger(true);
         Physics2D::SetQueriesSeeTriggers(false);
       },
       All, -Inf, ""},
      {"triggers seen again", [] { Physics2D::SetQueriesSeeTriggers(true); }, All, -Inf, "ground"},
      {"solid again, moved below the depth range",
       [&] {
         // Only z changes, from 0 to -3. The ray still crosses the box in x and y, so the miss
         // comes from the minimum depth of -2 alone.
         box->SetTrigger(false);
         ground.Transform().SetPosition({0, -1, -3});
       },
       All, -2, ""},
      {"moved aside", [&] { ground.Transform().SetPosition({30, -1, 0}); }, All, -Inf, ""},
      {"moved back", [&] { ground.Transform().SetPosition({0, -1, 0}); }, All, -Inf, "ground"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.change();
    // The ray starts at y = 5, outside the ground, so both settings must give the same answer.
    // Running both checks that each mode picks up the change.
    for (bool fromInside : {true, false}) {
      Physics2D::SetRaysHitFromInside(fromInside);
      const engine::RayHit2D hit = Physics2D::Raycast({0, 5}, {0, -1}, Inf, c.mask, c.minDepth);
      EXPECT_EQ(hit ? hit.collider->Object().name : std::string(), c.collider) << "from inside " << fromInside;
      if (hit) {
        EXPECT_NEAR(hit.distance, 5, 1e-4);
      }
    }
  }
}

// The hit lies 5 along a ray of length 10, so the fraction is 5 / 10 = 0.5.
TEST_F(QueryTest, FractionIsDistanceOverLength) {
  const auto hit = Physics2D::Raycast({0, 5}, {0, -1}, 10);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.fraction, 0.5f, 1e-5);
}

TEST_F(QueryTest, TriggersCanBeLeftOutOfQueries) {
  // The ray would otherwise stop at the trigger's top, 4 below its origin. With triggers left out
  // it goes on to the ground, and the point query at the trigger's centre finds nothing.
  Physics2D::SetQueriesSeeTriggers(false);
  const auto hit = Physics2D::Raycast({5, 10}, {0, -1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->Object().name, "ground");
  EXPECT_EQ(Physics2D::OverlapPoint({5, 5}), nullptr);
}

TEST_F(QueryTest, RaysFromInsideCanBeSwitchedOff) {
  // The origin is the ground's centre, and 5 units along x stay within its half-width of 10. With
  // the default setting the same start gives a hit at distance 0.
  Physics2D::SetRaysHitFromInside(false);
  EXPECT_FALSE(Physics2D::Raycast({0, -1}, {1, 0}, 5));
}

TEST_F(QueryTest, RaycastAllSortsByDistanceOnceEach) {
  const auto hits = Physics2D::RaycastAll({5, 10}, {0, -1});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].collider->Object().name, "trigger");
  EXPECT_NEAR(hits[0].distance, 4, 1e-4);
  EXPECT_EQ(hits[1].collider->Object().name, "ground");
  EXPECT_NEAR(hits[1].distance, 10, 1e-4);

  // A buffer shorter than the number of hits must keep the nearest one, and the return value
  // counts what was written: 1 here, although the ray crosses two colliders.
  std::array<engine::RayHit2D, 1> one;
  EXPECT_EQ(Physics2D::RaycastInto({5, 10}, {0, -1}, one), 1);
  EXPECT_EQ(one[0].collider->Object().name, "trigger");
  std::array<engine::RayHit2D, 10> ten;
  EXPECT_EQ(Physics2D::RaycastInto({5, 10}, {0, -1}, ten), 2);
  EXPECT_EQ(Physics2D::RaycastInto({5, 10}, {0, -1}, ten, 0), 0);
}

TEST_F(QueryTest, DepthRangeFiltersOnWorldZ) {
  // The trigger moves to z = 5 while the ground stays at z = 0. The range -1 to 1 then drops the
  // trigger, though it is nearer along the ray, and the range 4 to 6 drops the ground.
  engine::World::FindByName("trigger")->Transform().SetPosition({5, 5, 5});
  const auto near = Physics2D::Raycast({5, 10}, {0, -1}, Inf, All, -1, 1);
  ASSERT_TRUE(near);
  EXPECT_EQ(near.collider->Object().name, "ground");
  const auto deep = Physics2D::Raycast({5, 10}, {0, -1}, Inf, All, 4, 6);
  ASSERT_TRUE(deep);
  EXPECT_EQ(deep.collider->Object().name, "trigger");
}

TEST_F(QueryTest, LinecastTable) {
  struct Case {
    const char* name;
    Vec2 a, b;
    const char* collider;
    float distance;
  };
  // The first line runs 5.5 down but meets the ground after 5, so the distance is measured to the
  // surface and not to the end point. Equal points make a line of no length, which misses even
  // inside a collider.
  const Case cases[] = {
      {"crosses the ground", {0, 5}, {0, -0.5f}, "ground", 5},
      {"stops short", {0, 5}, {0, 0.5f}, "", 0},
      {"equal points", {0, 5}, {0, 5}, "", 0},
      {"equal points inside", {0, -1}, {0, -1}, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto hit = Physics2D::Linecast(c.a, c.b);
    if (std::string(c.collider).empty()) {
      EXPECT_FALSE(hit);
      continue;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->Object().name, c.collider);
    EXPECT_NEAR(hit.distance, c.distance, 1e-4);
  }
}

// The distance is how far the box's centre travels. Sideways from x = -9 its right face starts at
// -8.5 and the ball's left edge is at -6, which leaves 2.5. Turned 45 degrees, the box reaches
// sqrt(0.5) below its centre, so it falls 5 - 0.707 = 4.293. A box with one zero side finds
// nothing.
TEST_F(QueryTest, BoxCastTable) {
  struct Case {
    const char* name;
    Vec2 origin, size;
    float angle;
    Vec2 dir;
    float distance;
    uint32_t mask;
    const char* collider;
    float hitDistance;
    Vec2 normal;
  };
  const Case cases[] = {
      // The unit box's bottom starts 4.5 above the ground.
      {"falls onto the ground", {0, 5}, {1, 1}, 0, {0, -1}, 10, All, "ground", 4.5f, {0, 1}},
      {"turned 45 degrees", {0, 5}, {1, 1}, 45, {0, -1}, 10, All, "ground", 5 - std::sqrt(0.5f), {0, 1}},
      {"too short", {0, 5}, {1, 1}, 0, {0, -1}, 4, All, "", 0, {0, 0}},
      {"masked out", {0, 5}, {1, 1}, 0, {0, -1}, 10, 1u << 3, "", 0, {0, 0}},
      {"sideways into the circle", {-9, 5}, {1, 1}, 0, {1, 0}, 10, All, "ball", 2.5f, {-1, 0}},
      {"starts overlapping", {0, 0.2f}, {1, 1}, 0, {1, 0}, 3, All, "ground", 0, {-1, 0}},
      {"zero distance", {0, 5}, {1, 1}, 0, {0, -1}, 0, All, "", 0, {0, 0}},
      {"zero direction", {0, 5}, {1, 1}, 0, {0, 0}, 10, All, "", 0, {0, 0}},
      {"zero size", {0, 5}, {0, 1}, 0, {0, -1}, 10, All, "", 0, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto hit = Physics2D::BoxCast(c.origin, c.size, c.angle, c.dir, c.distance, c.mask);
    if (std::string(c.collider).empty()) {
      EXPECT_FALSE(hit);
      EXPECT_EQ(hit.point, Vec2(0, 0));
      continue;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->Object().name, c.collider);
    // The sweep stops within Box2D's tolerance (0.005) of the surface.
    EXPECT_NEAR(hit.distance, c.hitDistance, 0.011);
    EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-3);
    EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-3);
    // A sweep that starts overlapping has no point of first touch, so it reports its own origin.
    // In that row the box's bottom is at 0.2 - 0.5 = -0.3, already in the ground, and the normal
    // is the reversed direction.
    if (c.hitDistance == 0) {
      EXPECT_EQ(hit.point, c.origin);
    }
  }
}

TEST_F(QueryTest, OverlapTable) {
  struct Case {
    const char* name;
    // Each query is wrapped in a function so that point, circle and box overlaps share one table
    // and run inside the loop, under their row's trace.
    std::function<engine::Shape2D*()> query;
    const char* collider;
  };
  // The circles at y = 0.5 sit either side of the ground's surface: radius 0.45 ends at 0.05 and
  // radius 0.55 at -0.05. The circle at x = -6.4 is 1.4 from the ball's centre, less than the
  // radii's sum of 1.5.
  const Case cases[] = {
      {"point in the ground", [] { return Physics2D::OverlapPoint({0, -1}); }, "ground"},
      {"point in the air", [] { return Physics2D::OverlapPoint({0, 3}); }, ""},
      {"point in the trigger", [] { return Physics2D::OverlapPoint({5.9f, 5.9f}); }, "trigger"},
      {"circle just above", [] { return Physics2D::OverlapCircle({0, 0.5f}, 0.45f); }, ""},
      {"circle reaching down", [] { return Physics2D::OverlapCircle({0, 0.5f}, 0.55f); }, "ground"},
      {"circle touching the ball", [] { return Physics2D::OverlapCircle({-6.4f, 5}, 0.5f); }, "ball"},
      {"circle masked", [] { return Physics2D::OverlapCircle({0, 0.5f}, 0.55f, 1u << 3); }, ""},
      // A box turned 45 degrees reaches sqrt(0.5) = 0.707 below its centre.
      {"turned box reaches", [] { return Physics2D::OverlapBox({0, 0.65f}, {1, 1}, 45); }, "ground"},
      {"upright box does not", [] { return Physics2D::OverlapBox({0, 0.65f}, {1, 1}, 0); }, ""},
      {"zero radius", [] { return Physics2D::OverlapCircle({0, -1}, 0); }, ""},
      {"NaN point", [] { return Physics2D::OverlapPoint({std::nanf(""), 0}); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Shape2D* found = c.query();
    if (std::string(c.collider).empty()) {
      EXPECT_EQ(found, nullptr);
    } else {
      ASSERT_NE(found, nullptr);
      EXPECT_EQ(found->Object().name, c.collider);
    }
  }
}

// The probe is on layer 0 and inside the mask All, yet the counts show that it is not reported as
// overlapping itself. The filter's first value admits triggers and its second is the layer mask; a
// collider must pass both.
TEST_F(QueryTest, OverlapColliderHonoursTriggersAndMask) {
  auto& probe = MakeBox("probe", {4, 0.5f}, {2, 2}, std::nullopt, false, 0);
  std::array<engine::Shape2D*, 10> buffer{};
  auto& shape = *probe.Get<engine::BoxShape>();
  // The probe spans y -0.5..1.5: into the ground, short of the trigger.
  EXPECT_EQ(Physics2D::OverlapCollider(shape, {false, All}, buffer), 1);
  EXPECT_EQ(buffer[0]->Object().name, "ground");
  probe.Transform().SetPosition({4, 3.5f, 0});  // spans 2.5..4.5: the trigger only
  EXPECT_EQ(Physics2D::OverlapCollider(shape, {false, All}, buffer), 0);
  EXPECT_EQ(Physics2D::OverlapCollider(shape, {true, All}, buffer), 1);
  EXPECT_EQ(buffer[0]->Object().name, "trigger");
  EXPECT_EQ(Physics2D::OverlapCollider(shape, {true, 1u << 8}, buffer), 0);
}

TEST_F(QueryTest, TransformsMovedByCodeReachTheNextQuery) {
  auto* ground = engine::World::FindByName("ground");
  ground->Transform().SetPosition({0, -3, 0});  // top face now at y = -2
  const auto hit = Physics2D::Raycast({0, 5}, {0, -1});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.point.y, -2, 1e-4);
  // Scale works about the object's centre at y = -3: the height grows from 2 to 4, so the top is
  // at -3 + 2 = -1.
  ground->Transform().SetLocalScale({1, 2, 1});  // 4 tall: top at y = -1
  EXPECT_NEAR(Physics2D::Raycast({0, 5}, {0, -1}).point.y, -1, 1e-4);
}

}  // namespace
