/*
 * Checks how regions wake sleeping objects, how a limiter thins out repeated events about one
 * object, and what a deadly contact does to an enemy, a geo piece and the hero. Trigger entries
 * and contacts are handed to the components directly, so no shapes have to meet in the physics
 * world. Staggered wake-ups are routines that advance with the frames, and the object that runs
 * one decides what can stop it. The limiter is asked through small state machines, whose active
 * state after an event shows the answer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/HealthManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/State.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/Contact2D.h"
#include "hero/HeroController.h"
#include "hero/HeroControllerStates.h"
#include "persistence/PlayerData.h"
#include "tests/world/AnimatedPropKit.h"
#include "tests/world/RoomPropsTestKit.h"
#include "world/pickups/GeoControl.h"
#include "world/props/ActiveRegion.h"
#include "world/props/CheckSendEventLimit.h"
#include "world/props/FSMActivator.h"
#include "world/props/KillOnContact.h"
#include "world/props/LimitSendEvents.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// Sleeping objects: machines switched off in the scene data until an activator wakes them.
class FSMActivatorTest : public worldtest::AnimatedPropTest {
 protected:
  // Builds the object switched off, so that its machines and animator are in place before the
  // activator is switched on with them. The closing frame lets start-up finish before a test wakes
  // anything.
  FSMActivator& Sleeper(const std::string& name, int machines, bool withAnimator = true) {
    SceneObject& o = SceneObject::CreateIn(engine::World::ActiveScene(), name, false);
    o.AddComponent<engine::BoxShape>().SetSize(Vec2(1, 1));
    for (int i = 0; i < machines; ++i) {
      engine::Machine& m = o.AddComponent<engine::Machine>();
      m.SetName("Brain " + std::to_string(i));
      m.AddState("Idle");
      // Disabled before the object is switched on, so that no machine runs ahead of its wake-up.
      m.SetEnabled(false);
    }
    if (withAnimator) {
      AddClip("Fly", 4, 10.0f);
      AddAnimator(o);
    }
    FSMActivator& activator = o.AddComponent<FSMActivator>();
    o.SetActive(true);
    Frames(1);
    return activator;
  }
  ActiveRegion& Region(bool staggered) {
    SceneObject& o = Box("Region", Vec2(0, 0), Vec2(10, 10), 0, true);
    ActiveRegion& region = o.AddComponent<ActiveRegion>();
    region.staggeredActivation = staggered;
    region.activeRegion = engine::Ref<engine::BoxShape>(o.Get<engine::BoxShape>());
    return region;
  }
  // Calls the handler through the Component base with the activator's own shape, as if it had just
  // entered. Positions play no part.
  static void Enter(ActiveRegion& region, FSMActivator& activator) {
    static_cast<engine::Component&>(region).OnTriggerBegin(*activator.Object().Get<engine::BoxShape>());
  }
  // One flag per machine in the order GetAll returns them, which the expectations take to be the
  // order of adding.
  static std::vector<bool> Awake(const FSMActivator& activator) {
    std::vector<bool> awake;
    for (engine::Machine* m : activator.Object().GetAll<engine::Machine>()) awake.push_back(m->Enabled());
    return awake;
  }
  static bool Animating(const FSMActivator& activator) {
    return activator.Object().Get<SpriteAnimator>()->Playing();
  }
};

TEST_F(FSMActivatorTest, ARegionWakesOneMachinePerFrameAndTheAnimationAFrameAfterTheLast) {
  FSMActivator& bat = Sleeper("Bat", 3);
  EXPECT_EQ(bat.fsms.size(), 3u);
  EXPECT_FALSE(Animating(bat));
  ActiveRegion& region = Region(true);
  Enter(region, bat);
  EXPECT_TRUE(bat.activated);
  EXPECT_EQ(Awake(bat), (std::vector<bool>{true, false, false})) << "the first at once";
  Frames(1);
  EXPECT_EQ(Awake(bat), (std::vector<bool>{true, true, false}));
  Frames(1);
  EXPECT_EQ(Awake(bat), (std::vector<bool>{true, true, true}));
  EXPECT_FALSE(Animating(bat));
  Frames(1);
  EXPECT_TRUE(Animating(bat));

  // Once awake, entering again starts nothing.
  bat.Object().Get<SpriteAnimator>()->Stop();
  // The animation and one machine are switched off by hand, so that a second wake-up would be
  // visible. The four frames that follow are one more than a full wake-up of three machines takes.
  bat.fsms[0].Get()->SetEnabled(false);
  Enter(region, bat);
  Frames(4);
  EXPECT_FALSE(bat.fsms[0].Get()->Enabled());
  EXPECT_FALSE(Animating(bat));
}

// The wake-up runs on the region: switched off half-way, the rest of the object never wakes,
// and since it already counts as activated no later entry finishes the job. A player sees an
// enemy whose later machines stay asleep (it hangs in its pose, without its animation).
TEST_F(FSMActivatorTest, ARegionSwitchedOffMidWayLeavesTheObjectHalfAwakeForGood) {
  FSMActivator& bat = Sleeper("Bat", 3);
  ActiveRegion& region = Region(true);
  // Entry wakes the first machine and the next frame the second, so the region goes off with one
  // machine and the animation still to come.
  Enter(region, bat);
  Frames(1);
  region.Object().SetActive(false);
  Frames(5);
  EXPECT_EQ(Awake(bat), (std::vector<bool>{true, true, false}));
  EXPECT_FALSE(Animating(bat));
  EXPECT_TRUE(bat.activated);

  // Switching the region on again does not resume the stopped routine, and the new entry is turned
  // away by the activated flag, which is set when the wake-up begins rather than when it ends.
  region.Object().SetActive(true);
  Enter(region, bat);
  Frames(5);
  EXPECT_EQ(Awake(bat), (std::vector<bool>{true, true, false}));
  EXPECT_FALSE(Animating(bat));
}

// With the region's own staggering off, the activator's setting decides. For two staggered
// machines the first wakes on entry, the second a frame later and the animation a frame after
// that, hence the two frames before the last check.
TEST_F(FSMActivatorTest, APlainRegionStillStaggersAnActivatorThatAsksForIt) {
  struct Case {
    const char* name;
    bool activatorStaggered;
    std::vector<bool> afterEntry;
    bool animatingAtOnce;
  };
  const Case cases[] = {
      {"staggered activator", true, {true, false}, false},
      {"activator all at once", false, {true, true}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FSMActivator& bat = Sleeper("Bat", 2);
    bat.activateStaggered = c.activatorStaggered;
    ActiveRegion& region = Region(false);
    Enter(region, bat);
    EXPECT_EQ(Awake(bat), c.afterEntry);
    EXPECT_EQ(Animating(bat), c.animatingAtOnce);
    // The staggered wake-up runs on the activator here: the region going away does not stop it.
    region.Object().SetActive(false);
    Frames(2);
    EXPECT_EQ(Awake(bat), (std::vector<bool>{true, true}));
    EXPECT_TRUE(Animating(bat));
  }
}

// An animator alone is enough for an object to be activated. With neither a machine nor an
// animator the call leaves the activated flag false.
TEST_F(FSMActivatorTest, WithoutMachinesOnlyAnAnimatorCountsAsSomethingToWake) {
  FSMActivator& flower = Sleeper("Flower", 0);
  flower.Activate();
  EXPECT_TRUE(flower.activated);
  EXPECT_TRUE(Animating(flower));

  FSMActivator& stone = Sleeper("Stone", 0, false);
  stone.Activate();
  EXPECT_FALSE(stone.activated);
}

TEST_F(FSMActivatorTest, DeactivationSendsTheMachinesBackToSleepButNeverRearms) {
  FSMActivator& bat = Sleeper("Bat", 2);
  bat.activateStaggered = false;
  bat.Deactivate();
  EXPECT_EQ(Awake(bat), (std::vector<bool>{false, false})) << "nothing to undo before activation";
  bat.Activate();
  EXPECT_EQ(Awake(bat), (std::vector<bool>{true, true}));

  // The routine runs up to its first wait as soon as it is started, so the first machine is off
  // before any frame has passed.
  bat.StartRoutine(bat.DeactivateStaggered());
  EXPECT_EQ(Awake(bat), (std::vector<bool>{false, true}));
  Frames(1);
  EXPECT_EQ(Awake(bat), (std::vector<bool>{false, false}));
  EXPECT_TRUE(bat.activated);
  // The activated flag stayed true through the deactivation, so this call has no effect and the
  // machines sleep on.
  bat.Activate();
  EXPECT_EQ(Awake(bat), (std::vector<bool>{false, false}));
}

TEST_F(FSMActivatorTest, AVerboseRegionNamesWhatEnteredWithoutAnActivator) {
  SceneObject& rock = Box("Rock_3", Vec2(0, 0), Vec2(1, 1));
  for (const bool verbose : {false, true}) {
    // Cleared in each round, so that only that round's own messages are judged.
    log.Clear();
    ActiveRegion& region = Region(true);
    region.verboseMode = verbose;
    static_cast<engine::Component&>(region).OnTriggerBegin(*rock.Get<engine::BoxShape>());
    EXPECT_EQ(log.Contains(engine::LogLevel::Info, "Rock_3 doesn't have an FSMActivator component."), verbose);
  }
}

// A machine on "Thrower" whose "Check" state asks CheckSendEventLimit about `about`; "GO"
// enters the check from every state, and the answer shows as state "Yes" or "No".
class SendLimitTest : public worldtest::WorldTest {
 protected:
  // Several askers can sit on one object. Each has its own states but shares the limiter found on
  // the owner.
  engine::Machine& Asker(SceneObject& owner, SceneObject* about) {
    engine::Machine& m = owner.AddComponent<engine::Machine>();
    for (const char* name : {"Idle", "Yes", "No"}) m.AddState(name).AddTransition("GO", "Check");
    engine::State& check = m.AddState("Check");
    check.AddTransition("YES", "Yes");
    check.AddTransition("NO", "No");
    auto& action = check.Add<CheckSendEventLimit>();
    // Reset comes before the assignments, because a reset after them could wipe the object and the
    // two events.
    action.Reset();
    action.gameObject = engine::ObjectParam(engine::Ref<SceneObject>(about));
    action.trueEvent = engine::EventRef("YES");
    action.falseEvent = engine::EventRef("NO");
    m.SetStartState("Idle");
    return m;
  }
  // The state is read straight after the event, so the check has to answer within the same call.
  // An action that sends nothing leaves the machine resting in "Check".
  static std::string Ask(engine::Machine& m) {
    m.SendEvent("GO");
    return std::string(m.ActiveStateName());
  }
};

// The memory belongs to the limiter on the thrower and not to the machine that asks. The second
// machine therefore gets "No" about the target the first has just asked about, while the third,
// asking about another object, gets "Yes".
TEST_F(SendLimitTest, TheSameObjectIsAnsweredTrueOnceAFrameThenFalse) {
  SceneObject& thrower = SceneObject::Create("Thrower");
  thrower.AddComponent<LimitSendEvents>();
  SceneObject& target = SceneObject::Create("Target");
  SceneObject& other = SceneObject::Create("Other");
  engine::Machine& first = Asker(thrower, &target);
  engine::Machine& second = Asker(thrower, &target);
  engine::Machine& third = Asker(thrower, &other);
  Frames(1);
  EXPECT_EQ(Ask(first), "Yes");
  EXPECT_EQ(Ask(second), "No");
  EXPECT_EQ(Ask(third), "Yes") << "another object has its own allowance";
  EXPECT_EQ(Ask(first), "No");
  Frames(1);
  EXPECT_EQ(Ask(second), "Yes") << "forgotten after the frame";
}

// With a collider to watch, passing frames no longer clear the memory: three go by and the answer
// is still "No".
TEST_F(SendLimitTest, AMonitoredColliderKeepsTheMemoryUntilItsEnabledStateChanges) {
  SceneObject& thrower = SceneObject::Create("Thrower");
  SceneObject& hitbox = Box("Hitbox", Vec2(0, 0), Vec2(1, 1));
  auto& limit = thrower.AddComponent<LimitSendEvents>();
  limit.monitorCollider = engine::Ref<engine::Shape2D>(hitbox.Get<engine::BoxShape>());
  SceneObject& target = SceneObject::Create("Target");
  engine::Machine& m = Asker(thrower, &target);
  Frames(1);
  EXPECT_EQ(Ask(m), "Yes");
  Frames(3);
  EXPECT_EQ(Ask(m), "No") << "one allowance per period of the collider";
  // Switching the shape off is the change that clears the memory; the frame after it gives the
  // limiter time to notice.
  hitbox.Get<engine::BoxShape>()->SetEnabled(false);
  Frames(1);
  EXPECT_EQ(Ask(m), "Yes");
  // The shape stays as it was during this frame, so the allowance just used is not given back.
  Frames(1);
  EXPECT_EQ(Ask(m), "No");
}

// A missing limiter means no limit, so asking twice in one frame gives "Yes" twice. A missing
// object means no answer at all: neither event is sent.
TEST_F(SendLimitTest, WithoutALimiterEveryAskIsTrueAndWithoutAnObjectNothingIsSent) {
  SceneObject& thrower = SceneObject::Create("Thrower");
  SceneObject& target = SceneObject::Create("Target");
  engine::Machine& m = Asker(thrower, &target);
  engine::Machine& blank = Asker(thrower, nullptr);
  Frames(1);
  EXPECT_EQ(Ask(m), "Yes");
  EXPECT_EQ(Ask(m), "Yes");
  EXPECT_EQ(Ask(blank), "Check");
}

class KillOnContactTest : public worldtest::RoomPropsTest {
 protected:
  KillOnContact& Killer() {
    SceneObject& o = SceneObject::Create("Spikes");
    o.AddComponent<engine::BoxShape>().SetSize(Vec2(4, 1));
    return o.AddComponent<KillOnContact>();
  }
  // The killer's shape goes in first and the other one second, so the handler finds what touched
  // it on the far side of the contact. Both objects need a shape before this is called.
  static void Touch(KillOnContact& killer, SceneObject& other) {
    engine::Contact2D contact;
    contact.SetColliders(killer.Object().Get<engine::BoxShape>(), other.Get<engine::Shape2D>());
    killer.OnContactBegin(contact);
  }
  // The respawn point lies 12 units away from where the hero stands, so arriving there cannot be
  // mistaken for drift. It has to be stored before the touch that makes use of it.
  HeroController& RespawningHero() {
    HeroController& h = HeroOnLayer(Vec3(0, 0, 0));
    data->hazardRespawnLocation = Vec3(12, 3, 0);
    data->hazardRespawnFacingRight = true;
    return h;
  }
};

TEST_F(KillOnContactTest, AnEnemyDiesAndAGeoPieceVanishes) {
  KillOnContact& killer = Killer();
  SceneObject& enemy = SceneObject::Create("Crawler");
  enemy.AddComponent<engine::BoxShape>();
  HealthManager& health = enemy.AddComponent<HealthManager>();
  // Plenty of health is left, so the death can only come from the contact.
  health.hp = 50;
  SceneObject& geo = SceneObject::Create("Geo Small");
  geo.AddComponent<engine::BoxShape>();
  GeoControl& piece = geo.AddComponent<GeoControl>();
  Step1();
  Touch(killer, enemy);
  EXPECT_TRUE(health.GetIsDead());
  // This reference reads as null once the object is destroyed, so it can still be asked when the
  // plain references to the object and its component may no longer be used.
  const engine::Ref<SceneObject> held(&geo);
  Touch(killer, geo);
  EXPECT_TRUE(piece.activated);
  Step1(2);
  // Not from a pool, so handing it back destroys it.
  EXPECT_EQ(held.Get(), nullptr);
}

TEST_F(KillOnContactTest, TheHeroIsSentBackToItsHazardRespawnPoint) {
  HeroController& h = RespawningHero();
  KillOnContact& killer = Killer();
  Step1();
  // The hero is moved within this call, while the respawn state lasts a little longer and has
  // ended three steps later.
  Touch(killer, h.Object());
  EXPECT_TRUE(h.doingHazardRespawn);
  EXPECT_NEAR(h.Transform().Position().x, 12.0f, 1e-4f);
  Step1(3);
  EXPECT_FALSE(h.doingHazardRespawn);
  EXPECT_FALSE(h.cState->hazardRespawning);
}

// Spikes switched off during the respawn must not cut it short: the hero gets control back.
TEST_F(KillOnContactTest, SpikesSwitchedOffDuringTheRespawnStillLetItFinish) {
  HeroController& h = RespawningHero();
  KillOnContact& killer = Killer();
  Step1();
  Touch(killer, h.Object());
  // Switched off straight after the touch, before a single step, so nearly all of the respawn
  // still lies ahead. A routine running on the spikes would stop here and leave the hero without
  // control.
  killer.Object().SetActive(false);
  // Ten steps are well over the three that a respawn needs in the case before.
  Step1(10);
  EXPECT_NEAR(h.Transform().Position().x, 12.0f, 1e-4f);
  EXPECT_FALSE(h.doingHazardRespawn);
  EXPECT_FALSE(h.cState->hazardRespawning);
  EXPECT_NE(h.hero_state, ActorStates::no_input) << "control comes back after the respawn";
  EXPECT_TRUE(h.acceptingInput);
}

}  // namespace
