/*
 * Drives the Recoil component on a test enemy and checks where the enemy ends up, which events its
 * state machines receive and how often the recoil reports a cancel or hands over a freeze. Events
 * become visible through a generated machine whose states write to a shared journal, which Take
 * reads and empties. Expected distances scale from one sum: at magnitude 1 a push lasts about 0.5
 * s at 15 units per second, so it covers 7.5 units. A second fixture tests the ray sweep against
 * terrain boxes without an enemy.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/DirectionUtils.h"
#include "combat/HitInstance.h"
#include "combat/Recoil.h"
#include "combat/Sweep.h"
#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/Machine.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/Physics2D.h"
#include "engine/reflect/Reflect.h"
#include "tests/support/TestWorld.h"

namespace recoiltest {

// Filled by every Note, whichever machine runs it, so NotingMachine puts the machine's name into
// each text.
std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

// Writes `text` to the journal on entry and finishes.
class Note : public engine::Action {
 public:
  std::string text;
  void OnEnter() override {
    Journal().push_back(text);
    Finish();
  }
};

// Keeps asking its body to move right, in the physics step before the recoil's.
class Pusher final : public engine::Component {
 public:
  void OnPhysicsStep() override {
    // Looked up at each step, since MakeEnemy adds this component before the body exists.
    if (auto* body = Object().Get<engine::Body2D>()) body->SetVelocity(engine::Vec2(5.0f, 0.0f));
  }
};

}  // namespace recoiltest

// Registers the action under the type name that NotingMachine writes into its JSON, and exposes
// text so that "fields" can set it.
REFLECT_ACTION_NAMED(recoiltest::Note, engine::Action, "CombatNote") { REFLECT_FIELD(text); }

namespace {

using recoiltest::Journal;
using Strings = std::vector<std::string>;

// Each entry serves as event name, state name and part of the journal text. An event missing here
// would leave no trace in the journal.
const char* const kEvents[] = {"RECOIL HORIZONTAL", "HIT RIGHT", "HIT LEFT", "HIT UP", "HIT DOWN", "FREEZE IN PLACE"};

// A machine that notes every recoil event it receives, from any state.
std::string NotingMachine(const std::string& name) {
  // Idle and every event state get the same transition list, so the machine can take the next
  // event wherever the last one left it. For "Enemy Control", the event HIT LEFT leads to a state
  // that writes "Enemy Control:HIT LEFT". Names go into the JSON unescaped, so they must not
  // contain quotes or backslashes.
  std::string transitions = "[";
  for (const char* e : kEvents) {
    // Length 1 means just the opening bracket, so the first entry gets no comma.
    if (transitions.size() > 1) transitions += ",";
    transitions += std::string(R"({"event": ")") + e + R"(", "to": ")" + e + R"("})";
  }
  transitions += "]";
  std::string json = R"({"name": ")" + name + R"(", "startState": "Idle", "states": [)";
  json += R"({"name": "Idle", "transitions": )" + transitions + "}";
  for (const char* e : kEvents) {
    json += std::string(R"(, {"name": ")") + e + R"(", "actions": [{"type": "CombatNote", "fields": {"text": ")" +
            name + ":" + e + R"("}}], "transitions": )" + transitions + "}";
  }
  return json + "]}";
}

class RecoilTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Journal().clear();
    engine::Physics2D::SetGravity(engine::Vec2(0.0f, 0.0f));
  }

  // A 1 x 1 enemy at the origin with a dynamic body, a noting machine and a recoil.
  engine::SceneObject& MakeEnemy(bool pusher = false) {
    engine::SceneObject& o = engine::SceneObject::Create("Enemy_1");
    o.SetLayer(11);
    if (pusher) o.AddComponent<recoiltest::Pusher>();
    // Kinematic: terrain contacts must not move it, only the recoil and its velocity.
    o.AddComponent<engine::Body2D>().SetType(engine::BodyType2D::Kinematic);
    o.AddComponent<engine::BoxShape>().SetSize(engine::Vec2(1.0f, 1.0f));
    // EXPECT rather than ASSERT, because the fatal form cannot be used in a function that returns
    // a value.
    EXPECT_TRUE(o.AddComponent<engine::Machine>().LoadFromJson(NotingMachine("Enemy Control")));
    recoil = &o.AddComponent<Recoil>();
    recoil->OnCancelRecoil.Add([this] { ++cancels; });
    recoil->OnHandleFreeze.Add([this] { ++handedFreezes; });
    Frames(1);  // the machine starts
    return o;
  }

  // A static terrain box whose left edge lies at `left`.
  static engine::SceneObject& MakeWall(float left, int layer = 8, float height = 4.0f, float y = 0.0f) {
    engine::SceneObject& o = engine::SceneObject::Create("Wall");
    o.SetLayer(layer);
    // Half the width is added: left = 1.5 gives a centre at 2.5 and a box from 1.5 to 3.5.
    o.Transform().SetPosition(engine::Vec3(left + 1.0f, y, 0.0f));
    o.AddComponent<engine::BoxShape>().SetSize(engine::Vec2(2.0f, height));
    return o;
  }

  // Physics steps (one per frame) until the recoil is over, at most `limit`.
  int RunOut(int limit = 100) {
    // The limit keeps a recoil that never ends from hanging the test; callers must check the state
    // to tell that case apart.
    int frames = 0;
    while (recoil->IsRecoiling() && frames < limit) {
      Frames(1);
      ++frames;
    }
    return frames;
  }

  static Strings Take() {
    Strings out = Journal();
    Journal().clear();
    return out;
  }

  // Owned by the enemy: set by the latest MakeEnemy call and invalid once that enemy is destroyed.
  Recoil* recoil = nullptr;
  // Runs on across enemies within one test, so a test that builds several must reset it.
  int cancels = 0;
  int handedFreezes = 0;
};

TEST_F(RecoilTest, UnobstructedPushTravelsSpeedTimesDuration) {
  struct Case {
    int direction;
    engine::Vec2 end;
    Strings events;
  };
  const Case cases[] = {
      {DirectionUtils::Right, {7.5f, 0.0f}, {"Enemy Control:RECOIL HORIZONTAL", "Enemy Control:HIT RIGHT"}},
      {DirectionUtils::Left, {-7.5f, 0.0f}, {"Enemy Control:RECOIL HORIZONTAL", "Enemy Control:HIT LEFT"}},
      {DirectionUtils::Up, {0.0f, 7.5f}, {"Enemy Control:HIT UP"}},
      {DirectionUtils::Down, {0.0f, -7.5f}, {"Enemy Control:HIT DOWN"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.direction);
    engine::SceneObject& enemy = MakeEnemy();
    cancels = 0;
    recoil->RecoilByDirection(c.direction, 1.0f);
    EXPECT_EQ(recoil->State(), Recoil::States::Recoiling);
    // Read with no frame in between, so the machine has to handle the events inside
    // RecoilByDirection. Horizontal pushes raise the general event first, then the directed one.
    EXPECT_EQ(Take(), c.events);
    RunOut();
    EXPECT_EQ(recoil->State(), Recoil::States::Ready);
    EXPECT_EQ(cancels, 1);
    EXPECT_NEAR(enemy.Transform().Position().x, c.end.x, 1e-3f);
    EXPECT_NEAR(enemy.Transform().Position().y, c.end.y, 1e-3f);
    engine::DestroyNow(enemy);
  }
}

TEST_F(RecoilTest, PushStopsAtTerrainAndStaysStopped) {
  engine::SceneObject& enemy = MakeEnemy();
  engine::SceneObject& wall = MakeWall(1.5f);  // 1 unit beyond the enemy's right edge
  MakeWall(-3.5f, 11);                          // an enemy-layer box behind: not terrain
  recoil->RecoilByDirection(DirectionUtils::Right, 1.0f);
  // At 0.3 units per step, six steps would cover 1.8 units, more than the 1-unit gap, and end well
  // before the recoil's roughly 25 steps are over.
  Frames(6);
  EXPECT_NEAR(enemy.Transform().Position().x, 1.0f, 1e-3f);
  // The way opens, but this recoil moves no further.
  wall.Transform().SetPosition(engine::Vec3(50.0f, 0.0f, 0.0f));
  RunOut();
  EXPECT_NEAR(enemy.Transform().Position().x, 1.0f, 1e-3f);
  EXPECT_EQ(cancels, 1);

  // A left push passes the non-terrain box.
  recoil->RecoilByDirection(DirectionUtils::Left, 1.0f);
  RunOut();
  // The full 7.5 units from 1.0 end at -6.5, straight through the box that spans -3.5 to -1.5.
  EXPECT_NEAR(enemy.Transform().Position().x, -6.5f, 1e-3f);
}

TEST_F(RecoilTest, RunningPushOrFreezeIsNeitherRestartedNorExtended) {
  engine::SceneObject& enemy = MakeEnemy();
  recoil->RecoilByDirection(DirectionUtils::Right, 1.0f);
  Take();
  Frames(5);
  const float remaining = recoil->RecoilTimeRemaining();
  // Had this been accepted, the enemy would turn left with triple magnitude; instead the first
  // push still ends at 7.5.
  recoil->RecoilByDirection(DirectionUtils::Left, 3.0f);
  recoil->RecoilByDamage(HitInstance{});
  EXPECT_TRUE(Take().empty());
  EXPECT_FLOAT_EQ(recoil->RecoilTimeRemaining(), remaining);
  RunOut();
  EXPECT_NEAR(enemy.Transform().Position().x, 7.5f, 1e-3f);

  recoil->freezeInPlace = true;
  recoil->RecoilByDirection(DirectionUtils::Left, 1.0f);
  Frames(5);
  const float frozenRemaining = recoil->RecoilTimeRemaining();
  recoil->RecoilByDirection(DirectionUtils::Left, 1.0f);
  // Clearing the flag while frozen must not let the next call turn the freeze into a push.
  recoil->freezeInPlace = false;
  recoil->RecoilByDirection(DirectionUtils::Left, 1.0f);
  EXPECT_EQ(recoil->State(), Recoil::States::Frozen);
  EXPECT_FLOAT_EQ(recoil->RecoilTimeRemaining(), frozenRemaining);
  EXPECT_NEAR(enemy.Transform().Position().x, 7.5f, 1e-3f);
}

TEST_F(RecoilTest, PreventRecoilUpIgnoresUpwardHitsOnly) {
  engine::SceneObject& enemy = MakeEnemy();
  recoil->preventRecoilUp = true;
  recoil->RecoilByDirection(DirectionUtils::Up, 1.0f);
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(recoil->State(), Recoil::States::Ready);
  Frames(30);
  EXPECT_FLOAT_EQ(enemy.Transform().Position().y, 0.0f);
  EXPECT_EQ(cancels, 0);
  recoil->RecoilByDirection(DirectionUtils::Down, 1.0f);
  EXPECT_EQ(Take(), (Strings{"Enemy Control:HIT DOWN"}));
}

TEST_F(RecoilTest, FreezeZeroesVelocityOnEveryStep) {
  engine::SceneObject& enemy = MakeEnemy(/*pusher=*/true);
  ASSERT_TRUE(enemy.AddComponent<engine::Machine>().LoadFromJson(NotingMachine("Climber Control")));
  Frames(1);
  // The pusher has moved the body during the frames above, so the enemy is put back for the
  // position checks.
  enemy.Transform().SetPosition(engine::Vec3(0.0f, 0.0f, 0.0f));
  recoil->freezeInPlace = true;
  recoil->RecoilByDirection(DirectionUtils::Right, 1.0f);
  EXPECT_EQ(recoil->State(), Recoil::States::Frozen);
  // Both machines have a transition for this event, yet just the second is expected to receive it,
  // and no hit direction event comes with it.
  EXPECT_EQ(Take(), (Strings{"Climber Control:FREEZE IN PLACE"}));
  int steps = 0;
  while (recoil->IsRecoiling() && steps < 100) {
    Frames(1);
    ++steps;
    if (recoil->IsRecoiling()) {
      EXPECT_FLOAT_EQ(enemy.Get<engine::Body2D>()->Velocity().x, 0.0f) << "step " << steps;
      EXPECT_NEAR(enemy.Transform().Position().x, 0.0f, 1e-5f) << "step " << steps;
    }
  }
  // At 0.02 s a step this is about 0.5 s, with one step of slack on either side.
  EXPECT_GE(steps, 24);
  EXPECT_LE(steps, 26);
  EXPECT_EQ(cancels, 1);
  Frames(2);  // free again: the pusher moves it
  EXPECT_GT(enemy.Transform().Position().x, 0.0f);
}

TEST_F(RecoilTest, FreezeHandedToTheController) {
  MakeEnemy();
  recoil->SetSkipFreezingByController(true);
  recoil->freezeInPlace = true;
  // With skipping on, the component calls OnHandleFreeze and stays Ready: it sends no event and
  // has nothing to cancel later.
  recoil->RecoilByDirection(DirectionUtils::Left, 1.0f);
  EXPECT_EQ(handedFreezes, 1);
  EXPECT_EQ(recoil->State(), Recoil::States::Ready);
  EXPECT_EQ(cancels, 0);
  EXPECT_TRUE(Take().empty());
}

TEST_F(RecoilTest, ReenablingCancelsARunningRecoil) {
  engine::SceneObject& enemy = MakeEnemy();
  recoil->RecoilByDirection(DirectionUtils::Right, 1.0f);
  Frames(3);
  // Off and on again with no frame in between must end the recoil, report one cancel and leave the
  // body at rest.
  recoil->SetEnabled(false);
  recoil->SetEnabled(true);
  EXPECT_EQ(recoil->State(), Recoil::States::Ready);
  EXPECT_EQ(cancels, 1);
  const float x = enemy.Transform().Position().x;
  Frames(5);
  EXPECT_FLOAT_EQ(enemy.Transform().Position().x, x);
  recoil->CancelRecoil();  // already ready: no second notice
  EXPECT_EQ(cancels, 1);
}

TEST_F(RecoilTest, RecoilByHitUsesTheStoredDirectionAndMagnitude) {
  engine::SceneObject& enemy = MakeEnemy();
  HitInstance hit;
  // 170 degrees lies nearest to 180, so the push goes left, and half magnitude gives 7.5 * 0.5 =
  // 3.75 units.
  hit.Direction = 170.0f;
  hit.CircleDirection = true;  // circling does not matter to recoil
  hit.MagnitudeMultiplier = 0.5f;
  recoil->RecoilByDamage(hit);
  RunOut();
  EXPECT_NEAR(enemy.Transform().Position().x, -3.75f, 1e-3f);
}

TEST_F(RecoilTest, HealthMachineParametersDriveTheRecoil) {
  engine::SceneObject& enemy = MakeEnemy();
  // The recoil takes its input from this machine's variables: 265 degrees lies nearest to 270, so
  // Down, and magnitude 2 doubles 7.5 to 15 units.
  ASSERT_TRUE(enemy.AddComponent<engine::Machine>().LoadFromJson(
      R"({"name": "health_manager_enemy", "variables": [
          {"type": "float", "name": "Attack Direction", "value": 265.0},
          {"type": "float", "name": "Attack Magnitude", "value": 2.0},
          {"type": "int", "name": "Attack Type", "value": 1}],
        "states": [{"name": "Idle"}]})"));
  Frames(1);
  recoil->RecoilByHealthManagerFSMParameters();
  EXPECT_EQ(Take(), (Strings{"Enemy Control:HIT DOWN"}));
  RunOut();
  EXPECT_NEAR(enemy.Transform().Position().y, -15.0f, 1e-3f);
}

TEST_F(RecoilTest, StateMachineActionsReachTheTargetsRecoil) {
  engine::SceneObject& enemy = MakeEnemy();
  // The speed action is listed before BeginRecoil, so the push already runs at 10: 10 * 0.5 s = 5
  // units, to the left for 182 degrees. One step covers 0.2 units, which the 0.25 tolerance below
  // allows for.
  ASSERT_TRUE(enemy.AddComponent<engine::Machine>().LoadFromJson(
      R"({"name": "Setup", "startState": "A", "states": [{"name": "A", "actions": [
          {"type": "SetRecoilSpeed", "fields": {"newRecoilSpeed": 10.0}},
          {"type": "SetRecoilFreeze", "fields": {"freeze": false}},
          {"type": "BeginRecoil", "fields": {"attackDirection": 182.0, "attackType": 0, "attackMagnitude": 1.0}}]}]})"));
  Frames(1);
  EXPECT_FLOAT_EQ(recoil->recoilSpeedBase, 10.0f);
  EXPECT_EQ(Take(), (Strings{"Enemy Control:RECOIL HORIZONTAL", "Enemy Control:HIT LEFT"}));
  RunOut();
  EXPECT_NEAR(enemy.Transform().Position().x, -5.0f, 0.25f);
}

class SweepTest : public testsupport::EngineTest {};

TEST_F(SweepTest, ChecksClipToTheNearestTerrainAlongTheEdge) {
  engine::SceneObject& probe = engine::SceneObject::Create("Probe");
  auto& box = probe.AddComponent<engine::BoxShape>();
  box.SetSize(engine::Vec2(1.0f, 2.0f));
  box.SetOffset(engine::Vec2(0.5f, 0.0f));
  probe.Transform().SetLocalScale(engine::Vec3(2.0f, 1.0f, 1.0f));
  // A small terrain box that only the upper corner ray meets, 2 units beyond the leading edge.
  engine::SceneObject& post = engine::SceneObject::Create("Post");
  post.SetLayer(8);
  post.Transform().SetPosition(engine::Vec3(4.5f, 0.95f, 0.0f));
  post.AddComponent<engine::BoxShape>().SetSize(engine::Vec2(1.0f, 0.2f));

  // The x scale of 2 doubles the offset and the half-width from 0.5 to 1.0. The leading edge is
  // therefore at 2.0 and the post's left edge at 4.5 - 0.5 = 4.0, a gap of 2.
  const Sweep sweep(&box, DirectionUtils::Right);
  EXPECT_FLOAT_EQ(sweep.ColliderOffset.x, 1.0f);
  EXPECT_FLOAT_EQ(sweep.ColliderExtents.x, 1.0f);
  EXPECT_FLOAT_EQ(sweep.ColliderExtents.y, 1.0f);

  float clipped = -1.0f;
  // 256u is 1 << 8, the mask for the post's layer.
  EXPECT_TRUE(sweep.Check(0.0f, 0.0f, 5.0f, 256u, clipped));
  EXPECT_NEAR(clipped, 2.0f, 1e-3f);
  // The gap of 2 is beyond this reach, so nothing is hit and the full requested distance comes
  // back.
  EXPECT_FALSE(sweep.Check(0.0f, 0.0f, 1.5f, 256u, clipped));
  EXPECT_FLOAT_EQ(clipped, 1.5f);
  EXPECT_FALSE(sweep.Check(0.0f, 0.0f, 5.0f, 1u << 11));  // another layer
  EXPECT_FALSE(sweep.Check(0.0f, 0.0f, 0.0f, 256u, clipped));
  EXPECT_FLOAT_EQ(clipped, 0.0f);
  EXPECT_FALSE(sweep.Check(0.0f, 0.0f, -1.0f, 256u, clipped));

  // Wrapped directions: 4 is Right again, -1 is Down.
  EXPECT_EQ(Sweep(&box, 4).Direction, engine::Vec2(1.0f, 0.0f));
  EXPECT_EQ(Sweep(&box, -1).Direction, engine::Vec2(0.0f, -1.0f));
}

// One ray through the middle, at y = 0, would pass below the post, which spans y 0.85 to 1.05.
// With two rays, the one at the upper corner meets it after 1.5 - 0.5 = 1 unit.
TEST_F(SweepTest, FewerThanTwoRaysAreCastAsTwo) {
  engine::SceneObject& probe = engine::SceneObject::Create("Probe");
  auto& box = probe.AddComponent<engine::BoxShape>();
  box.SetSize(engine::Vec2(1.0f, 2.0f));
  engine::SceneObject& post = engine::SceneObject::Create("Post");
  post.SetLayer(8);
  post.Transform().SetPosition(engine::Vec3(2.0f, 0.95f, 0.0f));
  post.AddComponent<engine::BoxShape>().SetSize(engine::Vec2(1.0f, 0.2f));
  for (int rays : {1, 0, -3}) {
    SCOPED_TRACE(rays);
    const Sweep sweep(&box, DirectionUtils::Right, rays);
    float clipped = -1.0f;
    EXPECT_TRUE(sweep.Check(0.0f, 0.0f, 3.0f, 256u, clipped));
    EXPECT_NEAR(clipped, 1.0f, 1e-3f);
  }
}

}  // namespace
