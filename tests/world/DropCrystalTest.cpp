/*
 * Checks how a crystal picks its starting look, returns to its start after falling too low,
 * bounces off a hit and rides a conveyor. The crystals have no weight, so they move just as the
 * tests tell them to. Scripted random numbers make the start and the bounce exact. The crystal
 * looks at its own motion only on a sampling step, counted by stepCounter, and keeps what it saw
 * in speed and velocity for a later bounce.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/Contact2D.h"
#include "tests/world/WorldTestKit.h"
#include "world/props/DropCrystal.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

class DropCrystalTest : public worldtest::WorldTest {
 protected:
  // A weightless crystal at `position`, past its start.
  DropCrystal& Crystal(Vec2 position) {
    // The last true gives the box a body, which the crystal and Body() need.
    SceneObject& o = Box("Crystal", position, Vec2(0.2f, 0.2f), 0, false, true);
    DropCrystal& crystal = o.AddComponent<DropCrystal>();
    Frames(1);
    return crystal;
  }
  static engine::Body2D& Body(DropCrystal& c) { return *c.Object().Get<engine::Body2D>(); }
};

TEST_F(DropCrystalTest, StartsAtAShallowRandomDepthAndScaleAndRemembersWhereItStarted) {
  // The turn of the enabling, then the depth and the scale of the start.
  engine::Random::Script({0.5f, 1.0f, 0.0f});
  SceneObject& o = Box("Crystal", Vec2(3, 7), Vec2(0.2f, 0.2f), 0, false, true);
  DropCrystal& crystal = o.AddComponent<DropCrystal>();
  Frames(1);
  engine::Random::ClearScript();
  EXPECT_NEAR(o.Transform().Position().z, 0.01f, 1e-6f);
  EXPECT_FLOAT_EQ(o.Transform().LocalScale().x, 0.4f);
  EXPECT_FLOAT_EQ(o.Transform().LocalScale().z, 0.4f);
  EXPECT_NEAR(o.Transform().LocalEuler().z, 180.0f, 1e-3f);
  // The start is stored after the random depth is applied, so a crystal sent back keeps that
  // depth.
  EXPECT_EQ(crystal.startPos, o.Transform().Position());
  EXPECT_EQ(crystal.rb.Get(), o.Get<engine::Body2D>());
}

TEST_F(DropCrystalTest, ACrystalBelowHeightFourReturnsToItsStartAtRestOnlyOnTheSamplingStep) {
  DropCrystal& crystal = Crystal(Vec2(1, 4.5f));
  const Vec3 start = crystal.startPos;
  Body(crystal).SetVelocity(Vec2(0, -6));
  int steps = 0;
  // At 0.12 a step the crystal is below height 4 after five steps, yet it must go on falling until
  // the counter has run up to 10. The limit of 20 stops the loop if the counter never gets there.
  while (crystal.stepCounter < 10) {
    Frames(1);
    ASSERT_LT(++steps, 20);
  }
  EXPECT_LT(crystal.Transform().Position().y, 4.0f) << "fallen, but not sampled yet";
  EXPECT_NE(Body(crystal).Velocity(), Vec2::Zero());

  Frames(1);
  EXPECT_EQ(crystal.stepCounter, 0);
  // The speed was sampled before the body was stopped, so it still reads 6.
  EXPECT_FLOAT_EQ(crystal.speed, 6.0f);
  EXPECT_EQ(Body(crystal).Velocity(), Vec2::Zero());
  EXPECT_NEAR(crystal.Transform().Position().x, start.x, 1e-5f);
  EXPECT_NEAR(crystal.Transform().Position().y, start.y, 1e-5f);
}

TEST_F(DropCrystalTest, ACrystalAboveHeightFourIsLeftWhereItIs) {
  DropCrystal& crystal = Crystal(Vec2(1, 9));
  Body(crystal).SetVelocity(Vec2(0, -6));
  // Eleven steps are one full round of the counter, so a sampling step is among them. The crystal
  // falls 11 * 0.12 = 1.32, to 7.68.
  Frames(11);
  EXPECT_LT(crystal.Transform().Position().y, 8.0f);
  EXPECT_EQ(Body(crystal).Velocity(), Vec2(0, -6));
}

TEST_F(DropCrystalTest, BouncesOffAHitAlongTheReflectedSampleOnlyWhenFastEnough) {
  struct Case {
    const char* name;
    float speed;
    Vec2 sampled;
    Vec2 expected;
  };
  const Case cases[] = {
      {"fast, falling to the right", 4.0f, Vec2(1, -1), Vec2(1, 1).Normalized() * 2.0f},
      {"fast, standing still", 4.0f, Vec2(0, 0), Vec2(0, 0)},
      {"exactly at the threshold", 1.0f, Vec2(1, -1), Vec2(5, 5)},
      {"slow", 0.5f, Vec2(1, -1), Vec2(5, 5)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DropCrystal& crystal = Crystal(Vec2(0, 9));
    SceneObject& floor = Box("Floor", Vec2(0, 8), Vec2(4, 1));
    crystal.bounceFactor = 0.5f;
    crystal.speed = c.speed;
    crystal.velocity = c.sampled;
    // A velocity that no bounce would produce here: finding (5, 5) afterwards means the hit was
    // ignored, while (0, 0) means a bounce from a sample at rest.
    Body(crystal).SetVelocity(Vec2(5, 5));
    engine::Contact2D contact;
    contact.SetColliders(crystal.Object().Get<engine::BoxShape>(), floor.Get<engine::BoxShape>());
    contact.AddPoint({Vec2(0, 8.5f), Vec2(0, 1), 0.0f});
    engine::Random::Script({0.5f});
    // Called directly with no step in between, so the speed and velocity set above are not sampled
    // anew.
    crystal.OnContactBegin(contact);
    engine::Random::ClearScript();
    const Vec2 v = Body(crystal).Velocity();
    EXPECT_NEAR(v.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(v.y, c.expected.y, 1e-4f);
  }
}

TEST_F(DropCrystalTest, OnAConveyorItMovesOnlySidewaysUntilTheBeltLetsGo) {
  DropCrystal& crystal = Crystal(Vec2(0, 9));
  const Vec3 before = crystal.Transform().Position();
  crystal.StartConveyorMove(2.0f, 3.0f);
  EXPECT_TRUE(crystal.onConveyor);
  Frames(10);
  // Two units a second for ten steps of 0.02 s make 0.4. The belt's second speed of 3 must not
  // show in the height.
  EXPECT_NEAR(crystal.Transform().Position().x, before.x + 2.0f * 0.02f * 10, 1e-4f);
  EXPECT_FLOAT_EQ(crystal.Transform().Position().y, before.y);

  crystal.StopConveyorMove();
  const float stopped = crystal.Transform().Position().x;
  Frames(5);
  EXPECT_FLOAT_EQ(crystal.Transform().Position().x, stopped);

  // Enabling again forgets a belt that never said it let go.
  crystal.StartConveyorMove(2.0f, 0.0f);
  crystal.SetEnabled(false);
  crystal.SetEnabled(true);
  EXPECT_FALSE(crystal.onConveyor);
}

}  // namespace
