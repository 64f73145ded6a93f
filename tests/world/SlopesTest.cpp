/*
 * Checks steep slopes, a platform whose height follows the hero, objects that snap to the ground,
 * and the retired walk slope. The steep slope tests mostly pass hand-built contacts straight to
 * its callbacks, which keeps the solver out of the result; one test lets a real body fall onto the
 * slope. The other tests place objects, step or enable them, and read back positions or the error
 * log. A hero has to exist before the slope that is to act on it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/fsm/Machine.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/Contact2D.h"

#include "hero/HeroController.h"
#include "tests/world/PlatformsTestKit.h"
#include "world/platforms/SlopePlat.h"
#include "world/platforms/SnapToGround.h"
#include "world/platforms/SteepSlope.h"
#include "world/platforms/WalkSlope.h"

namespace {

using engine::LogLevel;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// Shared by the slope and the ground pieces. Snapping looks for ground on this layer and passes
// over anything else.
constexpr int TerrainLayer = 8;

class SlopesTest : public worldtest::PlatformsTest {
 protected:
  // A 6 x 1 steep slope centred at the origin (top at 0.5), started after the hero if any.
  SteepSlope& Slope(bool left, bool right) {
    SceneObject& o = Platform("Steep Slope", Vec2(0, 0), Vec2(6, 1));
    o.SetLayer(TerrainLayer);
    SteepSlope& slope = o.AddComponent<SteepSlope>();
    slope.slideLeft = left;
    slope.slideRight = right;
    o.SetActive(true);
    Step1();
    return slope;
  }
  HeroController& TaggedHero() {
    // Placed 30 units up, well clear of the slope at the origin, so that the contacts a test makes
    // by hand are the only ones the slope gets from the hero.
    HeroController& h = MakeHero(Vec3(0, 30, 0));
    h.Object().tag = "Player";
    h.Object().AddComponent<engine::BoxShape>().SetSize({1, 1});
    return h;
  }
  static void Ground(const std::string& name, Vec2 center, Vec2 size, int layer) {
    SceneObject& o = SceneObject::Create(name);
    o.SetLayer(layer);
    o.Transform().SetPosition(Vec3(center.x, center.y, 0));
    o.AddComponent<engine::BoxShape>().SetSize(size);
  }
  // Builds the contact as the slope would receive it, with its own shape first and the other
  // second. Both objects need a shape, since both results of Get are dereferenced.
  static engine::Contact2D On(SteepSlope& slope, SceneObject& other) {
    return ContactBy(*slope.Object().Get<engine::Shape2D>(), *other.Get<engine::Shape2D>(), Vec2(0, -1));
  }
};

TEST_F(SlopesTest, TheHeroSlidesTheWaysTheSlopeSaysWhileItTouches) {
  struct Case {
    bool left;
    bool right;
  };
  HeroController& h = TaggedHero();
  // All four combinations are run, so a slope that mixed up left and right or raised both flags at
  // once would fail at least one.
  for (const Case& c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
    SCOPED_TRACE(testing::Message() << "slideLeft " << c.left << ", slideRight " << c.right);
    SteepSlope& slope = Slope(c.left, c.right);
    slope.OnContactBegin(On(slope, h.Object()));
    EXPECT_EQ(h.cState->slidingLeft, c.left);
    EXPECT_EQ(h.cState->slidingRight, c.right);
    slope.OnContactEnd(On(slope, h.Object()));
    EXPECT_FALSE(h.cState->slidingLeft);
    EXPECT_FALSE(h.cState->slidingRight);
    // Removed at once, because the next case puts its own slope in the same place.
    engine::DestroyNow(slope.Object());
  }
}

TEST_F(SlopesTest, OnlyThePlayerTagRaisesTheSlideFlags) {
  HeroController& h = TaggedHero();
  SteepSlope& slope = Slope(true, true);
  SceneObject& corpse = Mover("Corpse", Vec2(0, 20), Vec2(0.5f, 0.5f), 0, Vec2());
  slope.OnContactBegin(On(slope, corpse));
  EXPECT_FALSE(h.cState->slidingLeft);
  EXPECT_FALSE(h.cState->slidingRight);
  // A slope touched by something else leaves a slide raised by the hero's own contact alone.
  slope.OnContactBegin(On(slope, h.Object()));
  // The corpse leaves while the hero is still touching. If the end of any contact cleared the
  // flags, the hero would stop sliding here.
  slope.OnContactEnd(On(slope, corpse));
  EXPECT_TRUE(h.cState->slidingLeft);
}

TEST_F(SlopesTest, ALooseBodyRestingOnTheSlopeIsPushedDownEveryStep) {
  Slope(false, false);
  // The body is half a unit high and the slope's top is at 0.5, so it comes to rest with its
  // centre at 0.75. It starts higher, at 1.5, to arrive by a real fall.
  SceneObject& corpse = Mover("Corpse", Vec2(0, 1.5f), Vec2(0.5f, 0.5f), 0, Vec2(0, -4));
  engine::Body2D& body = *corpse.Get<engine::Body2D>();
  // Exact comparison works because the slope assigns the speed of -20 outright instead of building
  // up to it.
  ASSERT_GE(RunUntil([&] { return body.Velocity().y == -20.0f; }, 1.0), 0.0) << "it reaches the slope";
  // The solver stops a body that presses on a surface, so the speed has to be set again in every
  // step; setting it once on first touch would fail here.
  for (int i = 0; i < 10; ++i) {
    Step1();
    SCOPED_TRACE(testing::Message() << "step " << i);
    EXPECT_FLOAT_EQ(body.Velocity().y, -20.0f);
  }
  EXPECT_NEAR(corpse.Transform().Position().y, 0.75f, 0.05f) << "still on the top";
}

TEST_F(SlopesTest, AStayKeepsTheSidewaysSpeedAndCancelsTheHerosLandingAndDash) {
  HeroController& h = TaggedHero();
  SceneObject& dashHolder = SceneObject::Create("Superdash");
  auto& dash = dashHolder.AddComponent<engine::Machine>();
  // The dash machine leaves "Charging" only on this event, so ending in "Cancelled" proves that
  // the slope sent it.
  dash.AddState("Charging").AddTransition("SLOPE CANCEL", "Cancelled");
  dash.AddState("Cancelled");
  dash.SetStartState("Charging");
  h.superDash = engine::Ref<engine::Machine>(&dash);
  SteepSlope& slope = Slope(false, false);
  // Starts the dash machine, which must be in its first state before it can take the event.
  Step1();

  engine::Body2D& body = *h.Object().Get<engine::Body2D>();
  // The upward speed of 3 must be replaced by -20 while the sideways 1.5 is kept, so the slope has
  // to write just one of the two parts.
  body.SetVelocity({1.5f, 3.0f});
  h.fallTimer = 0.8f;
  h.hardLanded = true;
  h.cState->willHardLand = true;
  slope.OnContactStay(On(slope, h.Object()));
  EXPECT_FLOAT_EQ(body.Velocity().x, 1.5f);
  EXPECT_FLOAT_EQ(body.Velocity().y, -20.0f);
  EXPECT_FLOAT_EQ(h.fallTimer, 0.0f);
  EXPECT_FALSE(h.hardLanded);
  EXPECT_FALSE(h.cState->willHardLand);
  EXPECT_EQ(dash.ActiveStateName(), "Cancelled");
}

TEST_F(SlopesTest, ASlopedPlatformFollowsTheHerosX) {
  struct Case {
    const char* what;
    float left;
    float right;
    float heroX;
    float expectedY;
  };
  // Between the two ends the height runs in a straight line from 1 to 3: at x 3 in the range 2 to
  // 6 a quarter is covered, giving 1 + 0.25 * 2 = 1.5. Outside the range it stays at the nearer
  // end. When both ends are equal there is no width to divide by, and the height jumps from 1 to 3
  // just past that x.
  const Case cases[] = {
      {"left of the range", 2, 6, 0, 1}, {"at the left end", 2, 6, 2, 1},  {"midway", 2, 6, 4, 2},
      {"a quarter in", 2, 6, 3, 1.5f},   {"at the right end", 2, 6, 6, 3}, {"past the range", 2, 6, 9, 3},
      {"equal x, below", 4, 4, 3, 1},    {"equal x, at it", 4, 4, 4, 1},   {"equal x, above", 4, 4, 4.01f, 3},
  };
  SceneObject& player = SceneObject::Create("Player Stand-in");
  player.tag = "Player";
  SceneObject& parent = SceneObject::Create("Lift Holder");
  // Raising the parent by 10 separates local from world height: an expected y of 1 is world height
  // 11, so a platform that wrote its world position would fail.
  parent.Transform().SetPosition(Vec3(0, 10, 0));
  SceneObject& o = SceneObject::Create("Slope Plat");
  o.Transform().SetParent(&parent.Transform(), false);
  o.Transform().SetLocalPosition(Vec3(5, 0, 0.3f));
  SlopePlat& plat = o.AddComponent<SlopePlat>();
  plat.platYLeft = 1;
  plat.platYRight = 3;
  Step1();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The range is changed on a platform that is already running, so it has to read these fields
    // again at each step.
    plat.heroXLeft = c.left;
    plat.heroXRight = c.right;
    player.Transform().SetPosition(Vec3(c.heroX, 0, 0));
    Step1();
    EXPECT_FLOAT_EQ(o.Transform().LocalPosition().y, c.expectedY);
    EXPECT_FLOAT_EQ(o.Transform().LocalPosition().x, 5.0f);
    EXPECT_FLOAT_EQ(o.Transform().LocalPosition().z, 0.3f);
  }
}

TEST_F(SlopesTest, SnappingPutsTheColliderBottomOnTerrainWithinTenUnitsBelow) {
  struct Case {
    const char* what;
    Vec2 at;
    float offsetY;
    float expectedY;
  };
  // Terrain from x -5 to 5 with its top at y 0; other ground (layer 0) at x 40, top at 0.
  Ground("Ground", Vec2(0, -0.5f), Vec2(10, 1), TerrainLayer);
  Ground("Not Terrain", Vec2(40, -0.5f), Vec2(10, 1), 0);
  // A 1 by 1 box on ground at 0 ends with its centre at 0.5. In the last case the box hangs 1.5
  // lower, so its bottom is 2 below the position and the object must end at y 2. It starts with
  // that bottom at -1, already under the surface, and still finds the ground. Where no terrain is
  // in reach, the height stays as it was.
  const Case cases[] = {
      {"a little above", {0, 3}, 0, 0.5f},       {"just within reach", {0, 9.5f}, 0, 0.5f},
      {"more than 10 up", {0, 10.5f}, 0, 10.5f}, {"above a gap", {20, 3}, 0, 3},
      {"above other ground", {40, 3}, 0, 3},     {"collider reaching below its position", {0, 1}, -1.5f, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SceneObject& o = engine::SceneObject::Create("Snapped");
    // Kept inactive until the box has its final size and offset, because snapping uses them at the
    // moment of enabling.
    o.SetActive(false);
    o.Transform().SetPosition(Vec3(c.at.x, c.at.y, 0.2f));
    auto& box = o.AddComponent<engine::BoxShape>();
    box.SetSize({1, 1});
    box.SetOffset({0, c.offsetY});
    o.AddComponent<SnapToGround>();
    o.SetActive(true);
    // Read without a step in between, so the snap has to happen during SetActive itself.
    EXPECT_NEAR(o.Transform().Position().y, c.expectedY, 1e-4f);
    EXPECT_FLOAT_EQ(o.Transform().Position().x, c.at.x);
    EXPECT_FLOAT_EQ(o.Transform().Position().z, 0.2f);
    engine::DestroyNow(o);
  }
}

TEST_F(SlopesTest, SnappingHappensAgainOnEveryEnable) {
  Ground("Ground", Vec2(0, -0.5f), Vec2(10, 1), TerrainLayer);
  SceneObject& o = engine::SceneObject::Create("Snapped");
  o.SetActive(false);
  o.Transform().SetPosition(Vec3(0, 4, 0));
  o.AddComponent<engine::BoxShape>().SetSize({1, 1});
  auto& snap = o.AddComponent<SnapToGround>();
  o.SetActive(true);
  ASSERT_NEAR(o.Transform().Position().y, 0.5f, 1e-4f);
  // Still over the ground, which ends at x 5, and within 10 units of its top, so a second snap can
  // succeed.
  o.Transform().SetPosition(Vec3(2, 6, 0));
  // Switches the component alone and leaves its object active, which shows that enabling the
  // component is enough to snap again.
  snap.SetEnabled(false);
  snap.SetEnabled(true);
  EXPECT_NEAR(o.Transform().Position().y, 0.5f, 1e-4f);
}

TEST_F(SlopesTest, AWalkSlopeOnlyReportsItself) {
  SceneObject& o = SceneObject::Create("Old Ramp");
  o.AddComponent<WalkSlope>();
  Step1();
  // The whole list of errors is compared, so a second report or any unrelated error would fail
  // too.
  EXPECT_EQ(log.Texts(LogLevel::Error),
            std::vector<std::string>{
                "Old Ramp has a WalkSlope component, which is deprecated: remove it from the template object."});
}

}  // namespace
