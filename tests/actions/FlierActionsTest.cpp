#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/movement/ChaseObject.h"
#include "actions/movement/ChaseObjectGround.h"
#include "actions/movement/ChaseObjectV2.h"
#include "actions/movement/ChaseObjectVertical.h"
#include "actions/movement/DistanceFly.h"
#include "actions/movement/DistanceFlySmooth.h"
#include "actions/movement/DistanceFlyV2.h"
#include "actions/movement/GhostMovement.h"
#include "actions/movement/RunAway.h"
#include "actions/movement/SmoothFlyTo.h"
#include "engine/core/Destroy.h"
#include "engine/core/Random.h"
#include "tests/actions/SteeringTestKit.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

void ExpectNear(Vec2 got, Vec2 want, float tolerance = 1e-5f) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
}

class FlierActionsTest : public actionstest::SteeringTest {
 protected:
  void TearDown() override {
    engine::Random::ClearScript();
    SteeringTest::TearDown();
  }
};

// The flier sits at the origin and the target at (3, 4), 5 away; acceleration 1 per step.
TEST_F(FlierActionsTest, DistanceFlyApproachesOnlyWhenStrictlyFarther) {
  struct Row {
    const char* name;
    float distance;
    bool targetsHeight;
    float height;
    bool stayLeft;
    Vec2 after;  // the velocity after the entry step, from (0, 0)
  };
  const Row rows[] = {
      {"exactly at the distance retreats", 5.0f, false, 0.0f, false, Vec2(-1, -1)},
      {"inside retreats", 6.0f, false, 0.0f, false, Vec2(-1, -1)},
      {"just farther approaches", 4.99f, false, 0.0f, false, Vec2(1, 1)},
      {"height rule replaces y: below the hover point", 5.0f, true, -3.0f, false, Vec2(-1, 1)},
      {"height rule: above the hover point", 4.0f, true, -5.0f, false, Vec2(1, -1)},
      {"height rule: at the hover point y stays", 4.0f, true, -4.0f, false, Vec2(1, 0)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SceneObject& o = Enemy(row.name);
    SceneObject& t = Marker("Target", Vec3(3, 4, 0));
    auto& a = Armed<DistanceFly>(o);
    a.target = engine::ObjectParam(engine::Ref<SceneObject>(&t));
    a.distance = engine::FloatParam(row.distance);
    a.speedMax = engine::FloatParam(10.0f);
    a.acceleration = engine::FloatParam(1.0f);
    a.targetsHeight = row.targetsHeight;
    a.height = engine::FloatParam(row.height);
    Go(o);
    ExpectNear(BodyOf(o).Velocity(), row.after);
    engine::DestroyNow(o);
    engine::DestroyNow(t);
  }
}

// The side rules override the horizontal rule in both directions of travel, with a margin of
// one unit; y follows the normal rule.
TEST_F(FlierActionsTest, DistanceFlyV2KeepsToItsSide) {
  struct Row {
    const char* name;
    float targetX;
    float distance;
    bool stayLeft, stayRight;
    float vx;
  };
  const Row rows[] = {
      {"stayLeft, right of the target while approaching", -3.0f, 1.0f, true, false, -1.0f},
      {"stayLeft, right of the target while retreating", -3.0f, 9.0f, true, false, -1.0f},
      {"stayLeft within the margin follows the normal rule", -0.5f, 9.0f, true, false, 1.0f},
      {"stayRight, left of the target while retreating", 3.0f, 9.0f, false, true, 1.0f},
      {"stayRight, left of the target while approaching", 3.0f, 1.0f, false, true, 1.0f},
      {"stayRight on the wrong side follows the normal rule", -3.0f, 9.0f, false, true, 1.0f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SceneObject& o = Enemy(row.name);
    SceneObject& t = Marker("Target", Vec3(row.targetX, 0, 0));
    auto& a = Armed<DistanceFlyV2>(o);
    a.target = engine::ObjectParam(engine::Ref<SceneObject>(&t));
    a.distance = engine::FloatParam(row.distance);
    a.speedMax = engine::FloatParam(10.0f);
    a.acceleration = engine::FloatParam(1.0f);
    a.stayLeft = engine::BoolParam(row.stayLeft);
    a.stayRight = engine::BoolParam(row.stayRight);
    Go(o);
    EXPECT_FLOAT_EQ(BodyOf(o).Velocity().x, row.vx);
    engine::DestroyNow(o);
    engine::DestroyNow(t);
  }
}

// Band: distance 5 ± 1 from the target at (tx, 0) plus the offset (0, 0); the flier is at
// the origin. Inside the band the velocity is read right after the entry; outside, the force
// of 10 (a unit direction) acts in the next step together with that step's own force, so one
// frame adds 2 × 10 × 0.02 = 0.4.
TEST_F(FlierActionsTest, SmoothFliersBrakeInsideTheBandAndPushTowardItOutside) {
  struct Row {
    const char* name;
    float tx;
    float deceleration;
    bool readAtEntry;
    Vec2 after;
  };
  const Row rows[] = {
      {"inside the band brakes", 5.0f, 0.5f, true, Vec2(1, -2)},
      {"deceleration 1 keeps the speed", 5.5f, 1.0f, true, Vec2(2, -4)},
      {"a negative factor stops instead of reversing", 4.5f, -1.0f, true, Vec2(0, 0)},
      {"at the inner edge pushes away", 4.0f, 0.5f, false, Vec2(2 - 0.4f, -4)},
      {"at the outer edge pushes toward", 6.0f, 0.5f, false, Vec2(2 + 0.4f, -4)},
      {"far away pushes toward", 20.0f, 0.5f, false, Vec2(2 + 0.4f, -4)},
  };
  for (int smoothFlyTo = 0; smoothFlyTo < 2; ++smoothFlyTo) {
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(row.name) + (smoothFlyTo != 0 ? " (SmoothFlyTo)" : " (DistanceFlySmooth)"));
      SceneObject& o = Enemy(row.name);
      SceneObject& t = Marker("Target", Vec3(row.tx - 1.0f, 0, 0));
      auto setUp = [&](auto& a) {
        a.target = engine::ObjectParam(engine::Ref<SceneObject>(&t));
        a.distance = engine::FloatParam(5.0f);
        a.targetRadius = engine::FloatParam(1.0f);
        a.speedMax = engine::FloatParam(100.0f);
        a.accelerationForce = engine::FloatParam(10.0f);
        a.deceleration = engine::FloatParam(row.deceleration);
        a.offset = engine::Vec3Param(Vec3(1, 0, 7));  // z plays no part
      };
      if (smoothFlyTo != 0) {
        setUp(Armed<SmoothFlyTo>(o));
      } else {
        setUp(Armed<DistanceFlySmooth>(o));
      }
      BodyOf(o).SetVelocity(Vec2(2, -4));
      Go(o);
      if (!row.readAtEntry) Frames(1);
      ExpectNear(BodyOf(o).Velocity(), row.after);
      engine::DestroyNow(o);
      engine::DestroyNow(t);
    }
  }
}

// The force pulls toward the target plus offsets; the cap applies to the velocity that the
// step began with, so a fast body is slowed at once and the force shows a step later.
TEST_F(FlierActionsTest, ChaseObjectV2PullsTowardTheOffsetPointAndCapsTheSpeed) {
  SceneObject& o = Enemy("Enemy_1");
  SceneObject& t = Marker("Target", Vec3(0, 10, 0));
  auto& a = Armed<ChaseObjectV2>(o);
  a.target = engine::ObjectParam(engine::Ref<SceneObject>(&t));
  a.speedMax = engine::FloatParam(5.0f);
  a.accelerationForce = engine::FloatParam(10.0f);
  a.offsetX = engine::FloatParam(10.0f);
  a.offsetY = engine::FloatParam(-10.0f);  // the aim point is (10, 0): straight right
  BodyOf(o).SetVelocity(Vec2(0, -10));
  Go(o);
  ExpectNear(BodyOf(o).Velocity(), Vec2(0, -5));
  Frames(1);
  // Two forces of (10, 0) over one step, then the next entry's cap has not run yet.
  ExpectNear(BodyOf(o).Velocity(), Vec2(0.4f, -5));
  engine::DestroyNow(o);
  engine::DestroyNow(t);
}

TEST_F(FlierActionsTest, ChaseObjectVerticalMovesOnlyYAndNothingWhenLevel) {
  struct Row {
    const char* name;
    float targetY;
    Vec2 after;
  };
  const Row rows[] = {
      {"target above", 3.0f, Vec2(7, 2)},
      {"target below", -3.0f, Vec2(7, 1)},
      {"level leaves the velocity", 0.0f, Vec2(7, 1.5f)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SceneObject& o = Enemy(row.name);
    SceneObject& t = Marker("Target", Vec3(-4, row.targetY, 0));
    auto& a = Armed<ChaseObjectVertical>(o);
    a.target = engine::ObjectParam(engine::Ref<SceneObject>(&t));
    a.speedMax = engine::FloatParam(2.0f);
    a.acceleration = engine::FloatParam(0.5f);
    BodyOf(o).SetVelocity(Vec2(7, 1.5f));
    Go(o);
    ExpectNear(BodyOf(o).Velocity(), row.after);
    engine::DestroyNow(o);
    engine::DestroyNow(t);
  }
}

// With no spread the aim is the target itself and nothing is drawn; with a spread a new action
// draws its aim offset on its very first step, which can put the aim on the other side.
TEST_F(FlierActionsTest, ChaseObjectAimsAtTheTargetWithoutSpreadAndDrawsAtOnceWithIt) {
  {
    SceneObject& o = Enemy("No spread");
    SceneObject& t = Marker("Target", Vec3(0.5f, -0.5f, 0));
    auto& a = Armed<ChaseObject>(o);
    a.target = engine::ObjectParam(engine::Ref<SceneObject>(&t));
    a.speedMax = engine::FloatParam(3.0f);
    a.acceleration = engine::FloatParam(1.0f);
    a.targetSpread = engine::FloatParam(0.0f);
    BodyOf(o).SetVelocity(Vec2(2.5f, -2.5f));
    engine::Random::Script({0.0f, 0.0f, 0.0f});
    Go(o);
    ExpectNear(BodyOf(o).Velocity(), Vec2(3, -3));  // clamped at speedMax
    EXPECT_EQ(engine::Random::ScriptRemaining(), 3);
    engine::Random::ClearScript();
    engine::DestroyNow(o);
    engine::DestroyNow(t);
  }
  {
    SceneObject& o = Enemy("Spread");
    SceneObject& t = Marker("Target", Vec3(0.5f, -0.5f, 0));
    auto& a = Armed<ChaseObject>(o);
    a.target = engine::ObjectParam(engine::Ref<SceneObject>(&t));
    a.speedMax = engine::FloatParam(3.0f);
    a.acceleration = engine::FloatParam(1.0f);
    a.targetSpread = engine::FloatParam(1.0f);
    a.spreadResetTimeMin = engine::FloatParam(0.05f);
    a.spreadResetTimeMax = engine::FloatParam(0.05f);
    // spreadX -1 and spreadY +1 flip both aims: (-0.5, 0.5) from the origin.
    engine::Random::Script({0.0f, 1.0f, 0.5f});
    Go(o);
    ExpectNear(BodyOf(o).Velocity(), Vec2(-1, 1));
    EXPECT_EQ(engine::Random::ScriptRemaining(), 0);
    // The timer counts 0.02 per step and draws again on the step after it reaches 0.05.
    engine::Random::Script({0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f});
    Frames(3);
    EXPECT_EQ(engine::Random::ScriptRemaining(), 6);
    Frames(1);
    EXPECT_EQ(engine::Random::ScriptRemaining(), 3);
    engine::DestroyNow(o);
    engine::DestroyNow(t);
  }
}

TEST_F(FlierActionsTest, ChaseObjectGroundLeavesTheVelocityInsideItsTurnRange) {
  struct Row {
    const char* name;
    float targetX;
    Vec2 after;
  };
  const Row rows[] = {
      {"inside", 0.5f, Vec2(-7, 3)},
      {"on the lower bound", 1.0f, Vec2(-7, 3)},
      {"on the upper bound", -1.0f, Vec2(-7, 3)},
      {"outside, target right", 1.5f, Vec2(-5, 3)},   // -7 + 1, clamped to -5
      {"outside, target left", -1.5f, Vec2(-5, 3)},   // -7 - 1, clamped to -5
      {"outside right, slow", 1.5f, Vec2(-3.5f, 3)},  // from -4.5
      {"outside left, slow", -1.5f, Vec2(-5, 3)},     // -5.5 clamped
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SceneObject& o = Enemy(row.name);
    SceneObject& t = Marker("Target", Vec3(row.targetX, 9, 0));
    auto& a = Armed<ChaseObjectGround>(o);
    a.target = engine::ObjectParam(engine::Ref<SceneObject>(&t));
    a.speedMax = engine::FloatParam(5.0f);
    a.acceleration = engine::FloatParam(1.0f);
    a.turnRange = engine::FloatParam(1.0f);
    const bool slow = std::string(row.name).find("slow") != std::string::npos;
    BodyOf(o).SetVelocity(Vec2(slow ? -4.5f : -7.0f, 3));
    Go(o);
    ExpectNear(BodyOf(o).Velocity(), row.after);
    engine::DestroyNow(o);
    engine::DestroyNow(t);
  }
}

// A body moving left with the target on its right turns (turn clip) until its velocity has
// come round, then runs; RunAway plays the same clips by the sign of vx against the target's
// side, so fleeing left from a target on the right shows the turn clip.
TEST_F(FlierActionsTest, GroundRunnersPlayTurnThenRunAsTheVelocityComesRound) {
  SceneObject& o = Enemy("Enemy_1");
  SceneObject& t = Marker("Target", Vec3(50, 0, 0));
  auto& a = Armed<ChaseObjectGround>(o);
  a.target = engine::ObjectParam(engine::Ref<SceneObject>(&t));
  a.speedMax = engine::FloatParam(5.0f);
  a.acceleration = engine::FloatParam(1.0f);
  a.turnRange = engine::FloatParam(0.0f);
  a.animateTurnAndRun = true;
  a.turnAnimation = engine::StringParam(std::string("Turn"));
  a.runAnimation = engine::StringParam(std::string("Run"));
  BodyOf(o).SetVelocity(Vec2(-3, 0));
  Go(o);  // -2
  EXPECT_EQ(ClipOf(o), "Turn");
  Frames(2);  // -1, 0
  EXPECT_EQ(ClipOf(o), "Turn");
  Frames(1);  // +1
  EXPECT_EQ(ClipOf(o), "Run");
  EXPECT_FLOAT_EQ(BodyOf(o).Velocity().x, 1.0f);

  SceneObject& r = Enemy("Enemy_2");
  auto& away = Armed<RunAway>(r);
  away.target = engine::ObjectParam(engine::Ref<SceneObject>(&t));
  away.speedMax = engine::FloatParam(5.0f);
  away.acceleration = engine::FloatParam(1.0f);
  away.animateTurnAndRun = true;
  away.turnAnimation = engine::StringParam(std::string("Turn"));
  away.runAnimation = engine::StringParam(std::string("Run"));
  BodyOf(r).SetVelocity(Vec2(0.5f, 0));
  Go(r);  // -0.5: moving left, away from the target on the right
  EXPECT_FLOAT_EQ(BodyOf(r).Velocity().x, -0.5f);
  EXPECT_EQ(ClipOf(r), "Turn");
}

// xPosMax is 1: the direction flips only once the owner is strictly past it, and from then on
// the velocity changes by the acceleration per step.
TEST_F(FlierActionsTest, GhostMovementFlipsOnlyStrictlyPastABound) {
  struct Row {
    const char* name;
    float x;
    int directionAfter;
  };
  const Row rows[] = {
      {"on the bound", 1.0f, 1},
      {"past the bound", 1.001f, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SceneObject& o = Enemy(row.name, Vec3(row.x, 0, 0));
    auto& a = Armed<GhostMovement>(o);
    a.xPosMin = engine::FloatParam(-10.0f);
    a.xPosMax = engine::FloatParam(1.0f);
    a.accel_x = engine::FloatParam(0.5f);
    a.speedMax_x = engine::FloatParam(2.0f);
    a.yPosMin = engine::FloatParam(-10.0f);
    a.yPosMax = engine::FloatParam(10.0f);
    a.accel_y = engine::FloatParam(0.25f);
    a.speedMax_y = engine::FloatParam(1.0f);
    a.direction_x = engine::IntParam(1);
    a.direction_y = engine::IntParam(0);
    BodyOf(o).SetVelocity(Vec2(1.75f, -0.9f));
    Go(o);
    // Capped at the top speeds: 1.75 + 0.5 to 2, -0.9 - 0.25 to -1.
    ExpectNear(BodyOf(o).Velocity(), Vec2(2, -1));
    EXPECT_EQ(a.direction_x.Value(), row.directionAfter);
    EXPECT_EQ(a.direction_y.Value(), 0);
    EXPECT_EQ(a.target.Get(), &o);
    Frames(1);
    EXPECT_NEAR(BodyOf(o).Velocity().x, row.directionAfter == 0 ? 1.5f : 2.0f, 1e-5f);
    engine::DestroyNow(o);
  }
}

}  // namespace
