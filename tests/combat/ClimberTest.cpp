#include "combat/Climber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "combat/DirectionUtils.h"
#include "combat/Recoil.h"
#include "tests/combat/MoverWorld.h"

namespace {

using Dir = Climber::Direction;

struct ClimberParts {
  engine::SceneObject* object = nullptr;
  Climber* climber = nullptr;
  engine::Body2D* body = nullptr;
  SpriteAnimator* anim = nullptr;
  Recoil* recoil = nullptr;
};

// The state of a climber after one frame.
struct Sample {
  bool turning;
  Dir direction;
  engine::Vec3 position;
  float rotation;
};

class ClimberTest : public movertest::MoverTest {
 protected:
  // A climber with a 0.5 x 0.5 box whose centre sits 0.25 above its origin, so its origin
  // rides on the surface.
  ClimberParts MakeClimber(engine::Vec3 position, float scaleX = 1.0f, bool withRecoil = false) {
    ClimberParts parts;
    engine::SceneObject& o = Inactive("Climber_1");
    o.SetLayer(11);
    o.Transform().SetPosition(position);
    o.Transform().SetLocalScale(engine::Vec3(scaleX, 1.0f, 1.0f));
    parts.body = &AddKinematicBody(o);
    engine::BoxShape& box = o.AddComponent<engine::BoxShape>();
    box.SetSize(engine::Vec2(0.5f, 0.5f));
    box.SetOffset(engine::Vec2(0.0f, 0.25f));
    parts.anim = &AddAnimator(o);
    if (withRecoil) parts.recoil = &o.AddComponent<Recoil>();
    parts.climber = &o.AddComponent<Climber>();
    o.SetActive(true);
    parts.object = &o;
    return parts;
  }

  Sample Step(const ClimberParts& c) {
    Frames(1);
    return {c.climber->turnRoutine.IsRunning(), c.climber->currentDirection, c.object->Transform().Position(),
            c.object->Transform().Euler().z};
  }

  // Frames until a turn starts; its first sample, the frame count in `frames`.
  Sample UntilTurnStarts(const ClimberParts& c, int& frames, int limit = 400) {
    for (frames = 1; frames <= limit; ++frames) {
      const Sample s = Step(c);
      if (s.turning) return s;
    }
    ADD_FAILURE() << "no turn started";
    return {};
  }

  // Frames until the running turn ends; the last sample, the frame count in `frames`.
  Sample UntilTurnEnds(const ClimberParts& c, int& frames, int limit = 100) {
    for (frames = 1; frames <= limit; ++frames) {
      const Sample s = Step(c);
      if (!s.turning) return s;
    }
    ADD_FAILURE() << "the turn never ended";
    return {};
  }

  static float Wrapped(float degrees) {
    const float r = std::fmod(degrees + 360.0f, 360.0f);
    return r > 359.99f ? 0.0f : r;
  }
};

TEST_F(ClimberTest, GoesRoundABlockBothWaysTurningAtEveryOuterCorner) {
  struct Row {
    const char* name;
    float scaleX;
    std::vector<Dir> directions;  // after each of four turns
    float turn;                   // degrees per turn
    // Where each turn starts, roughly: the block spans x -2..2 and y -1..1.
    std::vector<engine::Vec2> corners;
  };
  const Row rows[] = {
      {"clockwise", 1.0f, {Dir::Down, Dir::Left, Dir::Up, Dir::Right}, -90.0f,
       {{2.0f, 1.0f}, {2.0f, -1.0f}, {-2.0f, -1.0f}, {-2.0f, 1.0f}}},
      {"anticlockwise", -1.0f, {Dir::Down, Dir::Right, Dir::Up, Dir::Left}, 90.0f,
       {{-2.0f, 1.0f}, {-2.0f, -1.0f}, {2.0f, -1.0f}, {2.0f, 1.0f}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    engine::SceneObject& block = Block(-2.0f, -1.0f, 2.0f, 1.0f);
    ClimberParts c = MakeClimber(engine::Vec3(0.0f, 1.6f, 0.0f), row.scaleX);
    Frames(1);
    // Stuck to the top of the block.
    EXPECT_NEAR(c.object->Transform().Position().y, 1.0f, 1e-4f);
    EXPECT_EQ(c.climber->clockwise, row.scaleX > 0.0f);
    EXPECT_EQ(c.climber->currentDirection, row.scaleX > 0.0f ? Dir::Right : Dir::Left);
    EXPECT_TRUE(c.anim->IsPlaying("Walk"));

    float rotation = 0.0f;
    for (size_t i = 0; i < row.directions.size(); ++i) {
      SCOPED_TRACE("turn " + std::to_string(i + 1));
      int frames = 0;
      const Sample start = UntilTurnStarts(c, frames);
      // An outer corner turns in place, just past the corner.
      EXPECT_NEAR(start.position.x, row.corners[i].x, 0.15f);
      EXPECT_NEAR(start.position.y, row.corners[i].y, 0.15f);
      EXPECT_FLOAT_EQ(c.body->Velocity().Magnitude(), 0.0f);
      const Sample end = UntilTurnEnds(c, frames);
      EXPECT_NEAR(end.position.x, start.position.x, 1e-4f);
      EXPECT_NEAR(end.position.y, start.position.y, 1e-4f);
      rotation = Wrapped(rotation + row.turn);
      EXPECT_NEAR(Wrapped(end.rotation), rotation, 1e-3f);
      EXPECT_EQ(end.direction, row.directions[i]);
      EXPECT_FLOAT_EQ(c.body->Velocity().Magnitude(), 2.0f);
    }
    engine::DestroyNow(*c.object);
    engine::DestroyNow(block);
  }
}

TEST_F(ClimberTest, WallAheadTurnsUpAndStepsRoundTheInnerCorner) {
  Block(-10.0f, -1.0f, 10.0f, 0.0f);
  Block(3.0f, 0.0f, 4.0f, 6.0f);
  ClimberParts c = MakeClimber(engine::Vec3(0.0f, 0.3f, 0.0f));
  int frames = 0;
  const Sample start = UntilTurnStarts(c, frames);
  // The wall ray reaches 0.1 past the box's half width of 0.25.
  EXPECT_NEAR(start.position.x, 2.65f, 0.05f);
  EXPECT_FLOAT_EQ(c.body->Velocity().Magnitude(), 0.0f);

  const Sample mid = Step(c);
  EXPECT_GT(mid.position.x, start.position.x);
  EXPECT_GT(mid.rotation, 0.0f);
  EXPECT_LT(mid.rotation, 90.0f);

  const Sample end = UntilTurnEnds(c, frames);
  const float seconds = float(frames + 1) * 0.02f;
  EXPECT_GE(seconds, 0.25f - 1e-4f);
  EXPECT_LE(seconds, 0.25f + 0.04f);
  EXPECT_NEAR(end.rotation, 90.0f, 1e-3f);
  // The step round the corner is (w/2 + 0.1, h/2), spread over the spin; its last frame's
  // share is not added after the spin ends.
  const float dx = end.position.x - start.position.x;
  const float dy = end.position.y - start.position.y;
  EXPECT_LE(dx, 0.35f + 1e-4f);
  EXPECT_GE(dx, 0.35f * (1.0f - 0.02f / 0.25f) - 1e-4f);
  EXPECT_NEAR(dy / dx, 0.25f / 0.35f, 1e-3f);
  EXPECT_EQ(end.direction, Dir::Up);
  EXPECT_FLOAT_EQ(c.body->Velocity().y, 2.0f);
  Frames(10);
  EXPECT_GT(c.object->Transform().Position().y, end.position.y + 0.3f) << "climbs the wall";
}

TEST_F(ClimberTest, CornersAreTestedOnlyOnceFarEnoughFromTheLastTurn) {
  // In open air every test finds no ground, so each turn follows the last as soon as the rule
  // allows: the climber draws a small square. The first "turn" position is the origin, the
  // default last-turn position.
  ClimberParts c = MakeClimber(engine::Vec3(0.0f, 0.0f, 0.0f));
  engine::Vec2 lastTurnEnd(0.0f, 0.0f);
  for (int turn = 0; turn < 4; ++turn) {
    SCOPED_TRACE("turn " + std::to_string(turn + 1));
    engine::Vec2 before(c.object->Transform().Position());
    Sample s{};
    int frames = 0;
    for (frames = 1; frames < 100; ++frames) {
      s = Step(c);
      if (s.turning) break;
      before = engine::Vec2(s.position);
      EXPECT_LT(engine::Vec2::Distance(before, lastTurnEnd), 0.25f + 1e-4f) << "a test this far would have turned";
    }
    const float travelled = engine::Vec2::Distance(engine::Vec2(s.position), lastTurnEnd);
    EXPECT_GE(travelled, 0.25f - 1e-5f);
    EXPECT_LT(travelled, 0.25f + 0.05f);
    const Sample end = UntilTurnEnds(c, frames);
    lastTurnEnd = engine::Vec2(end.position);
    EXPECT_EQ(c.climber->previousTurnPos, lastTurnEnd);
  }
}

TEST_F(ClimberTest, PushBeyondTheConstraintIsPutBackOnThatAxisOnly) {
  struct Row {
    const char* name;
    engine::Vec2 push;
    bool backX;
    bool backY;
  };
  const Row rows[] = {
      {"far along x", {0.5f, 0.0f}, true, false},
      {"far along y", {0.0f, 0.3f}, false, true},
      {"far on both", {-0.2f, 0.2f}, true, true},
      {"within the constraint", {0.05f, 0.05f}, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    engine::SceneObject& floor = Block(-20.0f, -1.0f, 20.0f, 0.0f);
    ClimberParts c = MakeClimber(engine::Vec3(0.0f, 0.2f, 0.0f));
    Frames(20);
    ASSERT_FALSE(c.climber->turnRoutine.IsRunning());
    const engine::Vec3 before = c.object->Transform().Position();
    c.object->Transform().SetPosition(before + engine::Vec3(row.push.x, row.push.y, 0.0f));
    Frames(1);
    const engine::Vec3 after = c.object->Transform().Position();
    // One frame of walking adds 0.04 along x.
    if (row.backX) {
      EXPECT_FLOAT_EQ(after.x, before.x);
    } else {
      EXPECT_NEAR(after.x, before.x + row.push.x + 0.04f, 1e-4f);
    }
    if (row.backY) {
      EXPECT_FLOAT_EQ(after.y, before.y);
    } else {
      EXPECT_NEAR(after.y, before.y + row.push.y, 1e-4f);
    }
    engine::DestroyNow(*c.object);
    engine::DestroyNow(floor);
  }
}

TEST_F(ClimberTest, FreezeStunsAWalkingClimberButNotATurningOne) {
  Block(-2.0f, -1.0f, 2.0f, 1.0f);
  ClimberParts c = MakeClimber(engine::Vec3(0.0f, 1.2f, 0.0f), 1.0f, true);
  c.recoil->freezeInPlace = true;
  Frames(5);
  EXPECT_TRUE(c.recoil->SkipFreezingByController());

  // Walking: the freeze becomes a stun; the climber stands for the clip, then walks on.
  c.recoil->RecoilByDirection(DirectionUtils::Left, 1.0f);
  EXPECT_EQ(c.recoil->State(), Recoil::States::Ready) << "the controller takes the freeze";
  EXPECT_TRUE(c.anim->IsPlaying("Stun"));
  const float stoppedAt = c.object->Transform().Position().x;
  Frames(5);
  EXPECT_FLOAT_EQ(c.object->Transform().Position().x, stoppedAt);
  Frames(7);
  EXPECT_TRUE(c.anim->IsPlaying("Walk"));
  EXPECT_FLOAT_EQ(c.body->Velocity().x, 2.0f);

  // Turning: the freeze does nothing and the turn completes.
  int frames = 0;
  UntilTurnStarts(c, frames);
  c.recoil->RecoilByDirection(DirectionUtils::Left, 1.0f);
  EXPECT_FALSE(c.anim->IsPlaying("Stun"));
  EXPECT_TRUE(c.climber->turnRoutine.IsRunning());
  const Sample end = UntilTurnEnds(c, frames);
  EXPECT_EQ(end.direction, Dir::Down);
  EXPECT_FLOAT_EQ(c.body->Velocity().y, -2.0f);
}

TEST_F(ClimberTest, WithoutABoxItStillWalksAndSaysSoOnce) {
  engine::SceneObject& o = Inactive("Climber_2");
  engine::Body2D& body = AddKinematicBody(o);
  AddAnimator(o);
  o.AddComponent<Climber>();
  o.SetActive(true);
  Frames(30);
  EXPECT_EQ(log.Texts(engine::LogLevel::Error),
            std::vector<std::string>{"Climber on \"Climber_2\" has no box collider; what needs it is skipped"});
  EXPECT_FLOAT_EQ(body.Velocity().x, 2.0f);
}

}  // namespace
