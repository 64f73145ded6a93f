/*
 * Follows bats through their states: waiting for the boss, dormant, out, in, and dormant again,
 * judging them by position, velocity, clip and visibility. A bat joins a static flock list when it
 * is activated, and the flock-wide calls reach just the bats on that list. Order matters: a bat
 * must be told that the boss is awake before it can be sent out, and random draws must be scripted
 * before the first frame, which takes the scale.
 */
#include "combat/FakeBat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/reflect/MethodCalls.h"
#include "engine/render/MeshDraw.h"
#include "tests/combat/MoverWorld.h"

namespace {

using States = FakeBat::States;

class FakeBatTest : public movertest::MoverTest {
 protected:
  void SetUp() override {
    MoverTest::SetUp();
    // Init empties the static flock, so bats of an earlier test are not reached. The point gets z
    // 3 on purpose: bats sent out from it must still be at z 0.
    FakeBat::Init();
    zavir = &engine::SceneObject::Create("Zavir").Transform();
    zavir->SetPosition(engine::Vec3(86.0f, 11.0f, 3.0f));
  }

  // A bat whose renderer starts hidden, as the fight's scene places them.
  FakeBat& MakeBat(const std::string& name, bool withZavir = true) {
    engine::SceneObject& o = Inactive(name);
    o.Transform().SetPosition(engine::Vec3(80.0f, -50.0f, 2.0f));
    AddKinematicBody(o);
    o.AddComponent<engine::MeshDraw>().SetEnabled(false);
    AddAnimator(o);
    FakeBat& bat = o.AddComponent<FakeBat>();
    if (withZavir) bat.zavir = zavir;
    o.SetActive(true);
    return bat;
  }

  static bool Shown(const FakeBat& bat) { return bat.meshRenderer->Enabled(); }
  static engine::Vec2 Velocity(const FakeBat& bat) { return bat.body->Velocity(); }
  static engine::Vec3 Position(const FakeBat& bat) { return bat.Transform().Position(); }
  // No clip gives an empty name, so a comparison fails cleanly instead of following a null
  // pointer.
  static std::string Clip(const FakeBat& bat) {
    const SpriteAnimationClip* clip = bat.spriteAnimator->CurrentClip();
    return clip != nullptr ? clip->name : "";
  }

  // An empty result means that no such static method was found. ASSERT leaves just this helper,
  // and the calling test goes on.
  static void CallByName(const char* method) { ASSERT_TRUE(engine::CallStatic("FakeBat", method).has_value()) << method; }

  engine::Transform* zavir = nullptr;
};

// Sending out has no effect while the bats wait for the boss: they stay hidden at y -50. The
// notice makes them dormant within the call, and from there the same send-out puts them at the
// point and shows them.
TEST_F(FakeBatTest, FlockStaysHiddenUntilTheBossIsAwakeThenLeavesFromThePoint) {
  FakeBat& a = MakeBat("Bat_1");
  FakeBat& b = MakeBat("Bat_2");
  Frames(1);
  EXPECT_FLOAT_EQ(Position(a).z, 0.0f) << "the bats fly at z 0";
  const float scale = a.Transform().LocalScale().x;
  EXPECT_GE(scale, 0.7f);
  EXPECT_LE(scale, 0.9f);
  EXPECT_FLOAT_EQ(a.Transform().LocalScale().y, scale);

  CallByName("SendAllOut");
  Frames(3);
  for (FakeBat* bat : {&a, &b}) {
    EXPECT_EQ(bat->state, States::WaitingForBossAwake);
    EXPECT_FALSE(Shown(*bat));
    EXPECT_FLOAT_EQ(Position(*bat).y, -50.0f);
  }

  CallByName("NotifyAllBossAwake");
  EXPECT_EQ(a.state, States::Dormant);
  EXPECT_EQ(b.state, States::Dormant);
  CallByName("SendAllOut");
  for (FakeBat* bat : {&a, &b}) {
    EXPECT_EQ(bat->state, States::Out);
    EXPECT_TRUE(Shown(*bat));
    EXPECT_EQ(Position(*bat), engine::Vec3(86.0f, 11.0f, 0.0f));
  }
  // Out is not dormant: a second call does not restart the flight from the point.
  Frames(5);
  const engine::Vec3 flown = Position(a);
  CallByName("SendAllOut");
  EXPECT_EQ(Position(a), flown);
}

TEST_F(FakeBatTest, LeavingTheArenaBoxStartsABurstBackInTheSameFrame) {
  FakeBat& bat = MakeBat("Bat_1");
  // Scale; the first burst rightwards with the smallest pushes; a 1.5 s wander; then the
  // largest pushes for the burst that the box edge selects.
  engine::Random::Script({0.5f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f});
  Frames(1);
  bat.NotifyBossAwake();
  bat.SendOut();
  // The first burst pushes by (3, -0.5) x 0.5 a frame, for 0.2 s; afterwards it wanders.
  EXPECT_EQ(Velocity(bat), engine::Vec2(1.5f, -0.25f));
  // 15 frames are 0.3 s: past the 0.2 s burst and well inside the wander, so no other burst has
  // used up the scripted draws.
  Frames(15);
  ASSERT_GT(Position(bat).x, 73.0f);

  bat.Transform().SetPosition(engine::Vec3(72.0f, 11.0f, 0.0f));
  bat.body->SetVelocity(engine::Vec2(-4.0f, 0.0f));
  Frames(1);
  // Wander step: (-4, 0) + (1.5, -0.25). Rightward burst in the same step: x halved to
  // -1.25, then + (5, -2) x 0.5.
  const engine::Vec2 v = Velocity(bat);
  // In full, x is (-4 + 1.5) / 2 + 5 x 0.5 = 1.25. y is not halved: -0.25 - 2 x 0.5 = -1.25.
  EXPECT_FLOAT_EQ(v.x, 1.25f);
  EXPECT_FLOAT_EQ(v.y, -1.25f) << "a rightward burst always pushes down";
  EXPECT_EQ(engine::Random::ScriptRemaining(), 0);
}

TEST_F(FakeBatTest, TurnClipHasAHalfSecondCoolDownThatASnapIgnores) {
  FakeBat& bat = MakeBat("Bat_1");
  engine::Random::Script({0.5f});
  Frames(1);
  ASSERT_FLOAT_EQ(bat.Transform().LocalScale().x, 0.8f);

  bat.FaceDirection(-1.0f, false);
  EXPECT_FLOAT_EQ(bat.Transform().LocalScale().x, -0.8f);
  EXPECT_EQ(Clip(bat), "Bat TurnToFly");
  bat.FaceDirection(-1.0f, false);
  EXPECT_FLOAT_EQ(bat.turnCooldown, 0.5f) << "facing the same way is no turn";

  // Going back to the fly clip makes a turn visible, as a turn would replace it.
  bat.spriteAnimator->Play("Bat Fly");
  Frames(24);
  bat.FaceDirection(1.0f, false);
  EXPECT_FLOAT_EQ(bat.Transform().LocalScale().x, -0.8f) << "0.48 s after the turn";
  EXPECT_EQ(Clip(bat), "Bat Fly");
  Frames(2);
  bat.FaceDirection(1.0f, false);
  EXPECT_FLOAT_EQ(bat.Transform().LocalScale().x, 0.8f);
  EXPECT_EQ(Clip(bat), "Bat TurnToFly");
  EXPECT_EQ(bat.spriteAnimator->CurrentFrame(), 0);

  bat.spriteAnimator->Play("Bat Fly");
  bat.FaceDirection(-1.0f, true);
  EXPECT_FLOAT_EQ(bat.Transform().LocalScale().x, -0.8f);
  EXPECT_EQ(Clip(bat), "Bat Fly") << "a snap plays no clip";
}

// The bat starts 10 units left of the point. After the call and 18 frames it is at 76 + 19 x 0.5 =
// 85.5, and the next frame lands it exactly on 86.
TEST_F(FakeBatTest, BroughtInFromTenUnitsItArrivesInFourTenthsThenEndsAndHides) {
  FakeBat& bat = MakeBat("Bat_1");
  Frames(1);
  bat.NotifyBossAwake();
  bat.SendOut();
  Frames(5);
  bat.Transform().SetPosition(engine::Vec3(76.0f, 11.0f, 0.0f));
  bat.BringIn();
  EXPECT_EQ(bat.state, States::In);
  EXPECT_EQ(Velocity(bat), engine::Vec2(0.0f, 0.0f));
  EXPECT_GT(bat.Transform().LocalScale().x, 0.0f) << "snapped to face the point";
  // 25 units a second: the call moves 0.5 at once, each frame 0.5 more, 20 moves in all.
  Frames(18);
  EXPECT_FLOAT_EQ(Position(bat).x, 85.5f);
  EXPECT_NE(Clip(bat), "Bat End");
  Frames(1);
  EXPECT_EQ(Position(bat), engine::Vec3(86.0f, 11.0f, 0.0f));
  EXPECT_EQ(Clip(bat), "Bat End");
  EXPECT_TRUE(Shown(bat));

  // The limit of 50 frames ends the loop if the bat never becomes dormant.
  int frames = 0;
  while (bat.state != States::Dormant && frames < 50) {
    Frames(1);
    ++frames;
  }
  // The lower bound allows for float rounding, the upper one for two extra frames.
  EXPECT_GE(frames * 0.02f, movertest::BatEndSeconds - 1e-4f);
  EXPECT_LE(frames * 0.02f, movertest::BatEndSeconds + 0.04f);
  EXPECT_FALSE(Shown(bat));
  // Hiding changes the height alone; x stays where the bat arrived.
  EXPECT_FLOAT_EQ(Position(bat).y, -50.0f);
  EXPECT_FLOAT_EQ(Position(bat).x, 86.0f);

  // Dormant again: it can be sent out once more.
  bat.SendOut();
  EXPECT_EQ(bat.state, States::Out);
}

// Disabling the component and deactivating the object both take a bat off the list at once, so the
// notice reaches the first bat and leaves the other two waiting. Init drops the list even though a
// live bat is still on it.
TEST_F(FakeBatTest, DisabledOrDeactivatedBatsLeaveTheFlock) {
  FakeBat& a = MakeBat("Bat_1");
  FakeBat& b = MakeBat("Bat_2");
  FakeBat& c = MakeBat("Bat_3");
  ASSERT_EQ(FakeBat::fakeBats.size(), 3u);
  b.SetEnabled(false);
  c.Object().SetActive(false);
  EXPECT_EQ(FakeBat::fakeBats.size(), 1u);
  FakeBat::NotifyAllBossAwake();
  EXPECT_EQ(a.state, States::Dormant);
  EXPECT_EQ(b.state, States::WaitingForBossAwake);
  EXPECT_EQ(c.state, States::WaitingForBossAwake);

  // A destroyed bat leaves too, and a re-enabled one is reached again.
  engine::DestroyNow(a.Object());
  b.SetEnabled(true);
  FakeBat::NotifyAllBossAwake();
  EXPECT_EQ(b.state, States::Dormant);
  FakeBat::Init();
  EXPECT_TRUE(FakeBat::fakeBats.empty());
}

// Sending out and bringing in both go through without the point, yet the log must hold a single
// error, so the message is not repeated for each use.
TEST_F(FakeBatTest, WithoutItsPointABatFliesFromWhereItIsAndSaysSoOnce) {
  FakeBat& bat = MakeBat("Bat_1", false);
  Frames(1);
  bat.NotifyBossAwake();
  bat.SendOut();
  EXPECT_EQ(bat.state, States::Out);
  EXPECT_TRUE(Shown(bat));
  Frames(3);
  bat.BringIn();
  for (int i = 0; i < 30; ++i) Frames(1);
  EXPECT_EQ(bat.state, States::Dormant) << "with nowhere to fly, it ends where it is";
  EXPECT_FALSE(Shown(bat));
  EXPECT_EQ(log.Texts(engine::LogLevel::Error),
            std::vector<std::string>{"FakeBat on \"Bat_1\" has no zavir; what needs it is skipped"});
}

}  // namespace
