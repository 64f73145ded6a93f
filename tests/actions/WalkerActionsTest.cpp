#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/movement/DistanceWalk.h"
#include "actions/movement/WalkLeftRight.h"
#include "engine/core/Destroy.h"
#include "engine/core/Random.h"
#include "tests/actions/SteeringTestKit.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// A walker is a 1 × 1 box floating 0.1 above the floor line y = 0 (no gravity), so its
// probes start at y = 0.6: the ground ray reaches y = -0.4, the wall ray x = ±0.6 and the
// ledge ray looks down at x = ±0.6.
class WalkerActionsTest : public actionstest::SteeringTest {
 protected:
  void TearDown() override {
    engine::Random::ClearScript();
    SteeringTest::TearDown();
  }

  SceneObject& Walker(const std::string& name, float scaleX = 1.0f) {
    SceneObject& o = Enemy(name, Vec3(0, 0.6f, 0));
    o.AddComponent<engine::BoxShape>();
    o.Transform().SetLocalScale(Vec3(scaleX, 1, 1));
    return o;
  }
  WalkLeftRight& Walking(SceneObject& o, bool keepDirection = true) {
    auto& a = Armed<WalkLeftRight>(o);
    a.walkAnimName = engine::StringParam(std::string("Walk"));
    a.keepDirection = engine::BoolParam(keepDirection);
    return a;
  }
};

TEST_F(WalkerActionsTest, TurnsAtWallsAndLedgesOnlyWhenGrounded) {
  struct Row {
    const char* name;
    bool floor;      // under the walker
    bool floorEnds;  // the floor stops at x = 0.5, short of the ledge probe
    bool wall;       // a terrain wall whose face is at x = 0.55
    bool turns;
  };
  const Row rows[] = {
      {"grounded at a wall", true, false, true, true},
      {"grounded at a ledge", true, true, false, true},
      {"grounded on open floor", true, false, false, false},
      {"in the air at a wall", false, false, true, false},
      {"in the air, nothing below ahead", false, false, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<SceneObject*> terrain;
    if (row.floor) {
      terrain.push_back(row.floorEnds ? &Terrain("Floor", Vec2(-4.75f, -0.5f), Vec2(10.5f, 1))
                                      : &Terrain("Floor", Vec2(0, -0.5f), Vec2(20, 1)));
    }
    if (row.wall) terrain.push_back(&Terrain("Wall", Vec2(0.6f, 1), Vec2(0.1f, 2)));
    SceneObject& o = Walker(row.name);
    Walking(o);
    Go(o);
    // No turn clip is given, so a due turn happens inside the entry.
    EXPECT_EQ(ScaleX(o), row.turns ? -1.0f : 1.0f);
    EXPECT_FLOAT_EQ(BodyOf(o).Velocity().x, row.turns ? 0.0f : 4.0f);
    EXPECT_EQ(ClipOf(o), "Walk");
    Frames(1);
    EXPECT_FLOAT_EQ(BodyOf(o).Velocity().x, row.turns ? -4.0f : 4.0f);
    engine::DestroyNow(o);
    for (SceneObject* t : terrain) engine::DestroyNow(*t);
  }
}

// Between two walls the walker turns at once, then not again until turnDelay (1 s) of game
// time has passed, though a wall stays ahead all the while.
TEST_F(WalkerActionsTest, WallsWithinTheTurnDelayGiveOneTurn) {
  Terrain("Floor", Vec2(0, -0.5f), Vec2(20, 1));
  Terrain("Wall_L", Vec2(-0.6f, 1), Vec2(0.1f, 2));
  Terrain("Wall_R", Vec2(0.6f, 1), Vec2(0.1f, 2));
  SceneObject& o = Walker("Enemy_1");
  Walking(o);
  Go(o);
  EXPECT_EQ(ScaleX(o), -1.0f);
  int turns = 0;
  float last = ScaleX(o);
  for (int frame = 0; frame < 45; ++frame) {  // 0.9 s
    Frames(1);
    if (ScaleX(o) != last) ++turns;
    last = ScaleX(o);
  }
  EXPECT_EQ(turns, 0);
  Frames(10);  // past 1 s
  EXPECT_EQ(ScaleX(o), 1.0f);
}

// With a turn clip the walker stops, plays it for its length (5 frames at 10 fps), then
// flips and walks on; leaving the state mid-turn stops the turn.
TEST_F(WalkerActionsTest, TurnClipHoldsTheWalkerAndLeavingStopsTheTurn) {
  Terrain("Floor", Vec2(0, -0.5f), Vec2(20, 1));
  Terrain("Wall", Vec2(0.6f, 1), Vec2(0.1f, 2));
  SceneObject& o = Walker("Enemy_1");
  auto& a = Walking(o);
  a.turnAnimName = engine::StringParam(std::string("Turn"));
  Go(o);
  EXPECT_EQ(ClipOf(o), "Turn");
  EXPECT_FLOAT_EQ(BodyOf(o).Velocity().x, 0.0f);
  Frames(20);  // 0.4 s
  EXPECT_EQ(ScaleX(o), 1.0f);
  EXPECT_FLOAT_EQ(BodyOf(o).Velocity().x, 0.0f);
  Frames(6);
  EXPECT_EQ(ScaleX(o), -1.0f);
  EXPECT_EQ(ClipOf(o), "Walk");
  Frames(3);  // the walk goes on from the next physics step after the turn
  EXPECT_FLOAT_EQ(BodyOf(o).Velocity().x, -4.0f);

  SceneObject& b = Walker("Enemy_2", -1.0f);
  b.Transform().SetPosition(Vec3(5, 0.6f, 0));
  Terrain("Wall_2", Vec2(4.4f, 1), Vec2(0.1f, 2));
  auto& second = Walking(b);
  second.turnAnimName = engine::StringParam(std::string("Turn"));
  Go(b);
  EXPECT_EQ(ClipOf(b), "Turn");
  Frames(5);
  Send(b, "REST");
  Frames(40);
  EXPECT_EQ(ScaleX(b), -1.0f) << "the stopped turn must not flip the walker";
}

// In the air only the start choice can turn the walker. It applies on the first entry only.
TEST_F(WalkerActionsTest, StartChoiceTurnsOnlyAWalkerFacingTheOtherWay) {
  struct Row {
    const char* name;
    float scaleX;
    bool spriteFacesLeft;
    bool startLeft, startRight, keepDirection;
    std::vector<float> draw;
    bool turns;
  };
  const Row rows[] = {
      {"startLeft facing right", 1.0f, false, true, false, false, {}, true},
      {"startLeft facing left", -1.0f, false, true, false, false, {}, false},
      {"startLeft, left-facing art at positive scale", 1.0f, true, true, false, false, {}, false},
      {"startRight facing left", -1.0f, false, false, true, false, {}, true},
      {"startRight facing right", 1.0f, false, false, true, false, {}, false},
      {"no choice, draw of 50", 1.0f, false, false, false, false, {0.5f}, true},
      {"no choice, draw above 50", 1.0f, false, false, false, false, {0.51f}, false},
      {"keepDirection draws nothing", 1.0f, false, false, false, true, {0.0f}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SceneObject& o = Walker(row.name, row.scaleX);
    auto& a = Walking(o, row.keepDirection);
    a.spriteFacesLeft = row.spriteFacesLeft;
    a.startLeft = engine::BoolParam(row.startLeft);
    a.startRight = engine::BoolParam(row.startRight);
    if (!row.draw.empty()) engine::Random::Script(row.draw);
    Go(o);
    EXPECT_EQ(ScaleX(o), row.turns ? -row.scaleX : row.scaleX);
    EXPECT_FALSE(a.startLeft.Value());
    EXPECT_FALSE(a.startRight.Value());
    if (row.keepDirection) {
      EXPECT_EQ(engine::Random::ScriptRemaining(), 1);
    }
    engine::Random::ClearScript();
    // A second entry with the choice cleared keeps the direction.
    const float before = ScaleX(o);
    a.keepDirection = engine::BoolParam(true);
    Send(o, "REST");
    Go(o);
    EXPECT_EQ(ScaleX(o), before);
    engine::DestroyNow(o);
  }
}

// The target stays far away, so the walker always wishes to walk toward it.
TEST_F(WalkerActionsTest, DistanceWalkChangesDirectionAtMostEverySixTenthsExceptNearRest) {
  SceneObject& o = Enemy("Enemy_1");
  SceneObject& t = Marker("Target", Vec3(50, 0, 0));
  auto& a = Armed<DistanceWalk>(o);
  a.target = engine::ObjectParam(engine::Ref<SceneObject>(&t));
  a.distance = engine::FloatParam(2.0f);
  a.range = engine::FloatParam(0.5f);
  a.speed = engine::FloatParam(3.0f);
  a.changeAnimation = true;
  a.spriteFacesRight = true;
  a.forwardAnimation = engine::StringParam(std::string("Forward"));
  a.backAnimation = engine::StringParam(std::string("Back"));
  BodyOf(o).SetVelocity(Vec2(-1, 0.5f));
  Go(o);
  EXPECT_EQ(BodyOf(o).Velocity(), Vec2(3, 0.5f));
  EXPECT_EQ(ClipOf(o), "Forward");

  // The target jumps behind: the wish turns at once, the walk only after 0.6 s.
  t.Transform().SetPosition(Vec3(-50, 0, 0));
  Frames(25);
  EXPECT_FLOAT_EQ(BodyOf(o).Velocity().x, 3.0f);
  Frames(10);
  EXPECT_FLOAT_EQ(BodyOf(o).Velocity().x, -3.0f);
  EXPECT_EQ(ClipOf(o), "Back");

  // Nearly at rest it picks a side by a draw at once, timer or not.
  for (float unit : {0.9f, 0.2f}) {
    SCOPED_TRACE(unit);
    BodyOf(o).SetVelocity(Vec2(0.05f, 0));
    engine::Random::Script({unit});
    Frames(1);
    EXPECT_FLOAT_EQ(BodyOf(o).Velocity().x, unit > 0.5f ? 3.0f : -3.0f);
    EXPECT_EQ(engine::Random::ScriptRemaining(), 0);
  }
  // Inside the band there is no wish, and a moving walker keeps its velocity.
  t.Transform().SetPosition(Vec3(o.Transform().Position().x + 2.2f, 0, 0));
  BodyOf(o).SetVelocity(Vec2(-3, 0));
  Frames(3);  // still inside at 2.38
  EXPECT_FLOAT_EQ(BodyOf(o).Velocity().x, -3.0f);
}

}  // namespace
