/*
 * Drives the hero controller through dashes and acid swimming with scripted keys, then reads its
 * flags, timers, body velocity and effect objects. The dash tests share a SetUp that gives the
 * hero two kinds of effect: templates whose copies are counted through ObjectPool, and children of
 * the hero whose active or emission flag is read. On the floor the usual sequence is Place, a few
 * frames to settle, then Dash, which itself spends one frame. The acid tests need no acid object
 * in the room, because they call EnterAcid and ExitAcid directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "engine/input/InputScript.h"
#include "engine/input/Key.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Body2D.h"
#include "foundation/ObjectPool.h"
#include "persistence/PlayerData.h"
#include "tests/hero/HeroMovementFixture.h"

namespace herotest {
namespace {

using engine::InputScript;
using engine::Key;
using engine::SceneObject;
using engine::Vec3;

// The movement room's hero with the shadow dash and the dash effects: templates spawned from
// the pool, and placed children under the hero that are shown and hidden.
class HeroDashTest : public HeroMovementTest {
 protected:
  void SetUp() override {
    HeroMovementTest::SetUp();
    // A fatal assertion in the base SetUp returns only from that function, so without this check
    // the code below would go on with a hero that may not exist.
    if (HasFatalFailure()) return;
    SceneObject::Create("Pool").AddComponent<ObjectPool>();
    hero->shadowdashBurstPrefab = engine::Ref<SceneObject>(&Template("ShadowBurst"));
    hero->shadowdashDownBurstPrefab = engine::Ref<SceneObject>(&Template("ShadowDownBurst"));
    hero->shadowRingPrefab = engine::Ref<SceneObject>(&Template("ShadowRing"));
    hero->backDashPrefab = engine::Ref<SceneObject>(&Template("BackDash"));
    // Kept as a pointer because the effects test switches it off between cases and looks up its
    // machine by name.
    recharge = &Child("ShadowRecharge");
    engine::Machine& machine = recharge->AddComponent<engine::Machine>();
    machine.SetName("Recharge Effect");
    machine.AddState("Idle");
    machine.AddState("RESET");
    // This is the machine's only transition and it starts in Idle, so finding it in RESET later
    // shows that the event arrived.
    machine.AddGlobalTransition("RESET", "RESET");
    machine.SetStartState("Idle");
    hero->shadowRechargePrefab = engine::Ref<SceneObject>(recharge);
    hero->sharpShadowPrefab = engine::Ref<SceneObject>(&Child("SharpShadow"));
    hero->dashParticlesPrefab = engine::Ref<SceneObject>(&Emitter("DashParticles"));
    hero->shadowdashParticlesPrefab = engine::Ref<SceneObject>(&Emitter("ShadowParticles"));
    // With this set and the shadow timer run out, a dash is a shadow dash. Tests that want a
    // normal one keep shadowDashTimer above zero.
    data->hasShadowDash = true;
    // Away from the walls, the block and the step: a dash left from here crosses open floor.
    Place({5.0f, StandHeight + 0.05f});
    // The hero is placed 0.05 above standing height, so it needs a few frames to touch down. The
    // tests also rely on it facing left: dash speeds are expected negative and the burst at +x.
    Run(5);
    ASSERT_TRUE(hero->cState->onGround);
    ASSERT_FALSE(hero->cState->facingRight);
  }

  // Created inactive in the asset scene, so it serves as a source to copy and is not itself shown
  // in the room.
  static SceneObject& Template(const char* name) {
    return SceneObject::CreateIn(engine::World::AssetScene(), name, false);
  }
  // Starts inactive, so an active flag seen after a dash means that the dash switched it on.
  SceneObject& Child(const char* name) {
    SceneObject& child = SceneObject::CreateIn(engine::World::ActiveScene(), name, false);
    child.Transform().SetParent(&heroObject->Transform(), false);
    return child;
  }
  // Unlike Child, the object is active from the start and only its emission is off, because these
  // effects are judged by the emission flag.
  SceneObject& Emitter(const char* name) {
    SceneObject& child = Child(name);
    child.SetActive(true);
    child.AddComponent<engine::ParticleEmitter>().emission.enabled = false;
    return child;
  }
  bool Emitting(engine::Ref<SceneObject> holder) const {
    return holder->Get<engine::ParticleEmitter>()->emission.enabled;
  }
  // Takes the last entry in the pool's list as the newest copy. The result is null when no copy is
  // out, so callers assert on the count or the pointer before using it.
  SceneObject* LastSpawned(engine::Ref<SceneObject> prefab) const {
    std::vector<SceneObject*> spawned;
    ObjectPool::GetSpawned(prefab.Get(), spawned, false);
    return spawned.empty() ? nullptr : spawned.back();
  }
  // Holds the key for exactly one frame. On return the dash has already run for that frame, which
  // is why timers are compared with their full value less Dt.
  void Dash() {
    InputScript::Press(Key::C);
    Run();
    InputScript::Release(Key::C);
  }

  SceneObject* recharge = nullptr;
};

TEST_F(HeroDashTest, AShadowDashWaitsForItsCoolDownWhileNormalDashesGoOn) {
  Dash();
  ASSERT_TRUE(hero->cState->dashing);
  EXPECT_TRUE(hero->cState->shadowDashing);
  EXPECT_NEAR(hero->shadowDashTimer, hero->SHADOW_DASH_COOLDOWN - Dt, 1e-5f) << "set, then one frame spent";

  // The dash cool-down (0.6 s) ends long before the shadow one (1.5 s).
  Run(static_cast<int>(hero->DASH_COOLDOWN / Dt) + 2);
  // The first dash carried the hero left, so it goes back to the start to have open floor again,
  // then gets two frames to land.
  Place({5.0f, StandHeight + 0.05f});
  Run(2);
  ASSERT_TRUE(hero->CanDash());
  Dash();
  ASSERT_TRUE(hero->cState->dashing);
  EXPECT_FALSE(hero->cState->shadowDashing) << "the shadow is still recharging";
  EXPECT_TRUE(Emitting(hero->dashParticlesPrefab));

  // The cap keeps a timer that never runs out from hanging the test; the last expectation would
  // then fail instead.
  int frames = 0;
  while (hero->shadowDashTimer > 0.0f && frames++ < 200) Run();
  Place({5.0f, StandHeight + 0.05f});
  Run(2);
  ASSERT_TRUE(hero->CanDash());
  Dash();
  EXPECT_TRUE(hero->cState->shadowDashing) << "recharged";
}

TEST_F(HeroDashTest, AShadowDashShowsItsEffectsAndSharpShadowSpeedsItUp) {
  // The charm flag also serves as the expected active state of the sharp shadow child, and the
  // speed is a magnitude that is negated for the leftward dash.
  struct Case {
    const char* name;
    bool charm16;
    float speed;
  };
  const Case cases[] = {{"shadow dash", false, hero->DASH_SPEED}, {"sharp shadow", true, hero->DASH_SPEED_SHARP}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    data->equippedCharm_16 = c.charm16;
    // Clearing both timers makes each case ready to dash at once, whatever the case before it
    // spent.
    hero->shadowDashTimer = 0.0f;
    hero->dashCooldownTimer = 0.0f;
    // The previous case left this on, so it is switched off to prove that the next dash shows it
    // again.
    recharge->SetActive(false);
    Place({5.0f, StandHeight + 0.05f});
    Run(2);
    // Bursts from an earlier case may still be out, so the check is for one more than before
    // rather than for a total of one.
    const int bursts = ObjectPool::CountSpawned(hero->shadowdashBurstPrefab.Get());
    const Vec3 at = heroObject->Transform().Position();
    Dash();
    ASSERT_TRUE(hero->cState->shadowDashing);
    // Facing left: the burst sits on the +x side with the hero's +1 scale.
    ASSERT_EQ(ObjectPool::CountSpawned(hero->shadowdashBurstPrefab.Get()), bursts + 1);
    const engine::Transform& burst = LastSpawned(hero->shadowdashBurstPrefab)->Transform();
    EXPECT_NEAR(burst.Position().x, at.x + 5.21f, 1e-4f);
    EXPECT_NEAR(burst.Position().y, at.y - 0.58f, 1e-4f);
    // The depth offset is about a thousandth of a unit, so the tolerance is tighter here: 1e-4
    // could not tell 0.00101 from 0.001.
    EXPECT_NEAR(burst.Position().z, at.z + 0.00101f, 1e-6f);
    EXPECT_FLOAT_EQ(burst.LocalScale().x, 1.919591f);
    EXPECT_TRUE(recharge->OwnActive());
    EXPECT_TRUE(Emitting(hero->shadowdashParticlesPrefab));
    EXPECT_FALSE(Emitting(hero->dashParticlesPrefab));
    SceneObject* ring = LastSpawned(hero->shadowRingPrefab);
    ASSERT_NE(ring, nullptr);
    EXPECT_NEAR(ring->Transform().Position().x, at.x, 1e-4f);
    EXPECT_EQ(ObjectPool::CountSpawned(hero->backDashPrefab.Get()), 0) << "only a normal dash leaves one";
    EXPECT_EQ(hero->sharpShadowPrefab->OwnActive(), c.charm16);

    // The recharge machine's state and the dash velocity are read one frame after the key press.
    Run();
    EXPECT_EQ(engine::Machine::Locate(recharge, "Recharge Effect")->ActiveStateName(), "RESET");
    EXPECT_FLOAT_EQ(body->Velocity().x, -c.speed);
    EXPECT_FLOAT_EQ(body->Velocity().y, 0.0f);

    // Waits for the dash to end by itself, at most 40 frames, so that the effects can be seen
    // going off again.
    int frames = 0;
    while (hero->cState->dashing && frames++ < 40) Run();
    EXPECT_FALSE(hero->cState->shadowDashing);
    EXPECT_FALSE(Emitting(hero->shadowdashParticlesPrefab));
    EXPECT_FALSE(hero->sharpShadowPrefab->OwnActive());
  }
}

TEST_F(HeroDashTest, ANormalDashOnTheGroundLeavesABackDashPuffFacingBack) {
  // Far longer than the test runs, so the shadow is still recharging and the dash must be a normal
  // one.
  hero->shadowDashTimer = 10.0f;
  Dash();
  ASSERT_TRUE(hero->cState->dashing);
  ASSERT_FALSE(hero->cState->shadowDashing);
  EXPECT_TRUE(Emitting(hero->dashParticlesPrefab));
  SceneObject* puff = LastSpawned(hero->backDashPrefab);
  ASSERT_NE(puff, nullptr);
  EXPECT_FLOAT_EQ(puff->Transform().LocalScale().x, -1.0f) << "the hero's scale, negated";
  EXPECT_EQ(ObjectPool::CountSpawned(hero->shadowdashBurstPrefab.Get()), 0);
}

TEST_F(HeroDashTest, ADownwardDashInTheAirLandsIntoTheDashLanding) {
  data->equippedCharm_31 = true;
  InputScript::Press(Key::Z);
  // Jump is held long enough to rise and then let go, since this dash has to start in the air.
  Run(8);
  InputScript::Release(Key::Z);
  Run(2);
  ASSERT_FALSE(hero->cState->onGround);
  InputScript::Press(Key::DownArrow);
  const Vec3 at = heroObject->Transform().Position();
  Dash();
  ASSERT_TRUE(hero->cState->dashing);
  EXPECT_TRUE(hero->dashingDown);
  EXPECT_TRUE(hero->airDashed);
  EXPECT_NEAR(hero->dashCooldownTimer, hero->DASH_COOLDOWN_CH - Dt, 1e-5f) << "charm 31's cool-down";
  const engine::Transform& burst = hero->dashBurst->Object().Transform();
  EXPECT_NEAR(burst.LocalPosition().x, -0.07f, 1e-5f);
  EXPECT_NEAR(burst.LocalPosition().y, 3.74f, 1e-5f);
  EXPECT_NEAR(burst.LocalEuler().z, 90.0f, 1e-3f);
  SceneObject* down = LastSpawned(hero->shadowdashDownBurstPrefab);
  ASSERT_NE(down, nullptr) << "the first dash is a shadow dash";
  // The height was read before the dash frame, so the wide tolerance leaves room for the hero's
  // movement within it.
  EXPECT_NEAR(down->Transform().Position().y, at.y + 3.5f, 0.5f);
  EXPECT_NEAR(down->Transform().Euler().z, 90.0f, 1e-3f);
  // A downward shadow dash uses its own prefab in place of the sideways burst, not in addition to
  // it.
  EXPECT_EQ(ObjectPool::CountSpawned(hero->shadowdashBurstPrefab.Get()), 0);

  Run();
  EXPECT_FLOAT_EQ(body->Velocity().x, 0.0f);
  EXPECT_FLOAT_EQ(body->Velocity().y, -hero->DASH_SPEED) << "straight down, gravity off";
  int frames = 0;
  while (hero->hero_state != ActorStates::dash_landing && frames++ < 40) Run();
  ASSERT_EQ(hero->hero_state, ActorStates::dash_landing);
  EXPECT_TRUE(hero->hardLanded);
  InputScript::Release(Key::DownArrow);
  // The landing holds the hero still for DOWN_DASH_TIME (0.3 s), then it stands again.
  const int hold = static_cast<int>(hero->DOWN_DASH_TIME / Dt);
  // Brackets the end of the hold instead of hitting it exactly. At 0.02 s a frame the hold is 15
  // frames: after 14 the hero must still be landing, and after 17 it must be idle.
  Run(hold - 1);
  EXPECT_EQ(hero->hero_state, ActorStates::dash_landing);
  EXPECT_FALSE(hero->cState->dashing);
  EXPECT_FLOAT_EQ(body->Velocity().x, 0.0f);
  Run(3);
  EXPECT_EQ(hero->hero_state, ActorStates::idle);
  EXPECT_TRUE(hero->cState->onGround);
  EXPECT_FALSE(hero->hardLanded);
}

// ---- Acid ----

TEST_F(HeroMovementTest, InAcidTheHeroSwimsUpWhileJumpIsHeld) {
  // High above the floor, so there is time to swim before the hero sinks back to the ground.
  Place({-14.0f, 6.0f});
  hero->EnterAcid();
  EXPECT_TRUE(hero->inAcid);
  EXPECT_TRUE(hero->cState->inAcid);
  EXPECT_FLOAT_EQ(body->GravityScale(), hero->UNDERWATER_GRAVITY);
  // Past the ledge buffer that leaving the floor gave, so Jump cannot start a jump.
  Run(5);
  EXPECT_TRUE(hero->CanSwim());
  EXPECT_FALSE(hero->CanDoubleJump()) << "no double jump in acid";

  InputScript::Press(Key::Z);
  InputScript::Press(Key::RightArrow);
  Run();
  EXPECT_TRUE(hero->cState->swimming);
  EXPECT_FALSE(hero->cState->doubleJumping);
  EXPECT_EQ(hero->hero_state, ActorStates::airborne);
  Run(30);
  // Read after the step: the capped swim speed less one step of the acid's gravity.
  const float gravityStep = -WorldGravity.y * hero->UNDERWATER_GRAVITY * static_cast<float>(Dt);
  EXPECT_NEAR(body->Velocity().y, hero->SWIM_MAX_SPEED - gravityStep, 1e-3f);
  // Gravity acts only downwards, so the sideways speed needs no correction for it.
  EXPECT_FLOAT_EQ(body->Velocity().x, hero->UNDERWATER_SPEED);

  InputScript::Release(Key::Z);
  InputScript::Release(Key::RightArrow);
  Run();
  EXPECT_FALSE(hero->cState->swimming) << "letting go of Jump ends the swim";
  // The jump below has to start from the floor, so the test stops here if the hero does not reach
  // it within 600 frames.
  ASSERT_GT(RunUntilGrounded(600), 0);
  EXPECT_FALSE(hero->CanSwim()) << "not on the ground";
  InputScript::Press(Key::Z);
  Run();
  ASSERT_TRUE(hero->cState->jumping);
  Run();
  EXPECT_NEAR(body->Velocity().y, hero->JUMP_SPEED_UNDERWATER - gravityStep, 1e-3f) << "the acid's jump speed";
  EXPECT_FALSE(hero->cState->swimming) << "no swim while a jump rises";
}

TEST_F(HeroMovementTest, LeavingAcidRestoresGravityAndJumpsWhileJumpIsHeld) {
  Place({-14.0f, 6.0f});
  hero->EnterAcid();
  Run(5);
  InputScript::Press(Key::Z);
  Run(3);
  ASSERT_TRUE(hero->cState->swimming);
  // Both flags are set by hand so that ExitAcid has something to clear.
  hero->airDashed = true;
  hero->doubleJumped = true;
  hero->ExitAcid();
  EXPECT_FALSE(hero->inAcid);
  EXPECT_FALSE(hero->cState->inAcid);
  EXPECT_FLOAT_EQ(body->GravityScale(), hero->DEFAULT_GRAVITY);
  EXPECT_FALSE(hero->airDashed);
  EXPECT_FALSE(hero->doubleJumped);
  EXPECT_TRUE(hero->cState->jumping) << "Jump held: a jump out of the acid";
  Run();
  EXPECT_FALSE(hero->cState->swimming) << "no swimming out of the acid";
  EXPECT_FALSE(hero->CanSwim());

  // The frame lets the controller see the key released, and CancelJump ends the jump from the
  // first half, so a jumping flag at the end could only come from the second ExitAcid.
  InputScript::Release(Key::Z);
  Run();
  hero->CancelJump();
  hero->EnterAcid();
  hero->ExitAcid();
  EXPECT_FALSE(hero->cState->jumping) << "without Jump held the hero just leaves";
}

}  // namespace
}  // namespace herotest
