/*
 * Bursts a health cocoon by passing colliders straight to OnTriggerBegin and checks effects,
 * thrown contents, sounds, camera shake and saved data. Since the call is direct, no physics
 * contact is needed and most results can be read at once; steps are run where a start, a force or
 * a timer has to take effect. The fixture enters a named scene before building anything, because a
 * burst records that scene's name. Cocoons are wired while inactive, then activated and stepped
 * once, so tests receive one that has started and filled its pool.
 */
#include "world/pickups/HealthCocoon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/SoundSource.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxShape.h"
#include "engine/render/SpriteDraw.h"
#include "flow/GameManager.h"
#include "foundation/ObjectPool.h"
#include "foundation/ObjectPoolExtensions.h"
#include "persistence/PersistentBoolItem.h"
#include "persistence/PlayerData.h"
#include "tests/world/PickupsTestKit.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

class HealthCocoonTest : public worldtest::PickupsTest {
 protected:
  void SetUp() override {
    PickupsTest::SetUp();
    EnterScene("Fungus3_11");
    slash = &Template("Cocoon Slash");
    spell = &Template("Cocoon Spell");
    scuttler = &Template("Health Scuttler");
    // Without gravity, nothing but the throw sets the creature's speed.
    scuttler->AddComponent<engine::Body2D>().SetGravityScale(0.0f);
    ObjectPool::CreatePool(slash, 2, false);
    ObjectPool::CreatePool(spell, 2, false);
  }

  // A cocoon at (10, 0) holding one scuttler thrown straight up at 5, with a whole part, a
  // burst part and a trigger; with `persistent` its burst is kept in the scene data.
  HealthCocoon& Cocoon(bool persistent = false) {
    // Inactive until all parts are wired, because starting the cocoon already uses them: it fills
    // the pool from flingPrefabs and, with a PersistentBoolItem, takes over the saved state.
    SceneObject& o = SceneObject::CreateIn(engine::World::ActiveScene(), "Health Cocoon", false);
    o.Transform().SetPosition(Vec3(10, 0, 0));
    o.AddComponent<engine::SoundSource>().playOnEnable = false;
    o.AddComponent<engine::SpriteDraw>();
    auto& trigger = o.AddComponent<engine::BoxShape>();
    trigger.SetTrigger(true);
    HealthCocoon& cocoon = o.AddComponent<HealthCocoon>();
    if (persistent) o.AddComponent<PersistentBoolItem>();
    SceneObject& whole = SceneObject::Create("Whole");
    whole.Transform().SetParent(&o.Transform(), false);
    SceneObject& burst = SceneObject::Create("Burst");
    burst.Transform().SetParent(&o.Transform(), false);
    burst.SetActive(false);
    SceneObject& capObject = SceneObject::Create("Cap");
    // The cap stands on its own and is not parented to the cocoon. It starts inactive and without
    // gravity, so any speed it shows comes from the burst.
    capObject.Transform().SetPosition(Vec3(10, 1, 0));
    auto& capBody = capObject.AddComponent<engine::Body2D>();
    capBody.SetGravityScale(0.0f);
    capObject.SetActive(false);
    cocoon.cap = engine::Ref<engine::Body2D>(&capBody);
    cocoon.disableChildren = {engine::Ref<SceneObject>(&whole)};
    cocoon.enableChildren = {engine::Ref<SceneObject>(&burst)};
    cocoon.disableColliders = {engine::Ref<engine::Shape2D>(&trigger)};
    cocoon.slashEffects = {engine::Ref<SceneObject>(slash)};
    cocoon.spellEffects = {engine::Ref<SceneObject>(spell)};
    cocoon.deathSound = engine::Ref<engine::SoundClip>(&Clip("Cocoon Burst", 1.0));
    // Ten seconds long, so that a voice begun at the earliest moment, 2 s, is still sounding when
    // the sweat test looks after about 6.1 s.
    cocoon.moveSound = engine::Ref<engine::SoundClip>(&Clip("Cocoon Move", 10.0));
    HealthCocoon::FlingPrefab fling;
    fling.prefab = engine::Ref<SceneObject>(scuttler);
    // Equal minimum and maximum take the chance out of the throw: one copy, speed 5, angle 90
    // degrees, which gives the velocity (0, 5).
    fling.minAmount = 1;
    fling.maxAmount = 1;
    fling.minSpeed = fling.maxSpeed = 5.0f;
    fling.minAngle = fling.maxAngle = 90.0f;
    cocoon.flingPrefabs = {fling};
    o.SetActive(true);
    Step1();
    return cocoon;
  }
  // A nail swing at (8, 0) whose "damages_enemy" machine holds `direction`.
  engine::Shape2D& Swing(float direction) {
    SceneObject& o = SceneObject::Create("Slash");
    o.tag = "Nail Attack";
    o.Transform().SetPosition(Vec3(8, 0, 0));
    engine::Machine& m = o.AddComponent<engine::Machine>();
    m.SetName("damages_enemy");
    m.Variables().Add("direction", engine::VarType::Float);
    m.Variables().SetFloat("direction", direction);
    return o.AddComponent<engine::BoxShape>();
  }
  // The pool holds its copies ready and inactive, so its size says nothing about a throw; the
  // copies switched on are the ones thrown. It looks at the first fling entry alone.
  static int ActiveCopies(const HealthCocoon& cocoon) {
    int count = 0;
    for (const auto& copy : cocoon.flingPrefabs[0].pool) count += copy.Get() != nullptr && copy->OwnActive() ? 1 : 0;
    return count;
  }
  static const engine::SoundSource& Source(const HealthCocoon& cocoon) {
    return *cocoon.Object().Get<engine::SoundSource>();
  }

  SceneObject* slash = nullptr;
  SceneObject* spell = nullptr;
  SceneObject* scuttler = nullptr;
};

// Directions below 135 count as right, 135 to 224 as left with a mirrored x scale, and 225 to 359
// take the third turn. A direction such as 400 fits no range and leaves the turn at 0. The values
// sit on both sides of each limit.
TEST_F(HealthCocoonTest, TheSwingDirectionChoosesTheSlashEffectsTurnAndMirror) {
  struct Row {
    float direction;
    int low;
    int high;
    float scaleX;
  };
  // Turns are read back in [0, 360): the right-hand range 340..379 wraps past 0.
  const Row rows[] = {{0, 340, 380, 1.5f},   {90, 340, 380, 1.5f},  {134, 340, 380, 1.5f}, {135, 70, 110, -1.5f},
                      {224, 70, 110, -1.5f}, {225, 250, 290, 1.5f}, {359, 250, 290, 1.5f}, {400, 0, 1, 1.5f}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.direction));
    HealthCocoon& cocoon = Cocoon();
    cocoon.OnTriggerBegin(Swing(row.direction));
    const std::vector<SceneObject*> effects = ObjectPoolExtensions::GetSpawned(slash);
    ASSERT_FALSE(effects.empty());
    const engine::Transform& effect = effects.back()->Transform();
    EXPECT_EQ(effect.Position(), Vec3(10, 0.8f, 0)) << "at the cocoon plus the effect origin";
    float turn = effect.Euler().z;
    // Brings a wrapped angle back into the row's range: a turn of 12 read from the transform
    // becomes 372, which lies between 340 and 379.
    if (row.low >= 340 && turn < 180.0f) turn += 360.0f;
    EXPECT_GE(turn, static_cast<float>(row.low) - 1e-3f);
    // `high` is exclusive and turns are whole degrees, so the largest one allowed is high - 1. For
    // the last row, 0 and 1, this leaves exactly 0.
    EXPECT_LT(turn, static_cast<float>(row.high) - 1.0f + 1e-3f);
    EXPECT_EQ(effect.LocalScale(), Vec3(row.scaleX, 1.5f, 0.0f));
    // Gives the effect back to the pool, so the next row's list holds just its own effect.
    ObjectPool::RecycleAll(slash);
  }
}

// Without the machine there is no direction to read. The swing must still burst the cocoon, and
// the positive x scale rules out the mirrored left turn.
TEST_F(HealthCocoonTest, ASwingWithoutADamageMachineCountsAsOneToTheRight) {
  HealthCocoon& cocoon = Cocoon();
  SceneObject& o = SceneObject::Create("Odd Slash");
  o.tag = "Nail Attack";
  cocoon.OnTriggerBegin(o.AddComponent<engine::BoxShape>());
  const std::vector<SceneObject*> effects = ObjectPoolExtensions::GetSpawned(slash);
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects.back()->Transform().LocalScale().x, 1.5f);
  EXPECT_TRUE(cocoon.activated);
}

TEST_F(HealthCocoonTest, TheBurstReleasesItsContentsOnceAndASecondHitDoesNothing) {
  HealthCocoon& cocoon = Cocoon();
  SceneObject& whole = *cocoon.disableChildren[0];
  SceneObject& burst = *cocoon.enableChildren[0];
  ASSERT_EQ(cocoon.flingPrefabs[0].pool.size(), 1u) << "the pool is prepared at start";
  ASSERT_EQ(ActiveCopies(cocoon), 0);

  cocoon.OnTriggerBegin(Swing(0));
  EXPECT_TRUE(cocoon.activated);
  EXPECT_TRUE(burst.OwnActive());
  EXPECT_FALSE(whole.OwnActive());
  EXPECT_FALSE(cocoon.disableColliders[0]->Enabled());
  EXPECT_FALSE(cocoon.Object().Get<engine::SpriteDraw>()->Enabled());
  EXPECT_EQ(Source(cocoon).OneShots().size(), 1u);
  ASSERT_EQ(ActiveCopies(cocoon), 1);
  const SceneObject& thrown = *cocoon.flingPrefabs[0].pool[0];
  EXPECT_EQ(thrown.Transform().Parent(), &cocoon.Transform()) << "thrown copies stay the cocoon's children";
  // Speed 5 at 90 degrees: x is 5 * cos 90 = 0 and y is 5 * sin 90 = 5. It is read before any
  // step, so physics has not altered it.
  EXPECT_NEAR(thrown.Get<engine::Body2D>()->Velocity().x, 0.0f, 1e-4f);
  EXPECT_NEAR(thrown.Get<engine::Body2D>()->Velocity().y, 5.0f, 1e-4f);
  const engine::Body2D& cap = *cocoon.cap;
  EXPECT_TRUE(cap.Object().OwnActive());
  EXPECT_EQ(data->scenesEncounteredCocoon, std::vector<std::string>{"Fungus3_11"});
  // The knock on the cap shows up as velocity after a physics step, so one has to run first.
  Step1();
  EXPECT_GT(cap.Velocity().x, 0.0f) << "knocked away from the swing on the left";

  // The second swing comes from another direction, yet all counts stay at one: sound, slash
  // effect, thrown copy and scene entry.
  cocoon.OnTriggerBegin(Swing(180));
  Step1();
  EXPECT_EQ(Source(cocoon).OneShots().size(), 1u);
  EXPECT_EQ(ObjectPoolExtensions::GetSpawned(slash).size(), 1u);
  EXPECT_EQ(ActiveCopies(cocoon), 1);
  EXPECT_EQ(data->scenesEncounteredCocoon.size(), 1u);
}

// The hub exists before the cocoon is hit, and the shake state changes within the call, with no
// step in between.
TEST_F(HealthCocoonTest, TheBurstShakesTheCameraThroughTheHub) {
  engine::Machine& shake = KillShakeHub();
  HealthCocoon& cocoon = Cocoon();
  ASSERT_EQ(shake.ActiveStateName(), "Idle");
  cocoon.OnTriggerBegin(Swing(0));
  EXPECT_EQ(shake.ActiveStateName(), "Kill Shake");
}

TEST_F(HealthCocoonTest, OtherTagsLeaveItWholeAndASpellBurstPutsItsEffectsInFront) {
  engine::Machine& shake = KillShakeHub();
  HealthCocoon& cocoon = Cocoon();
  // The same cocoon is touched by all three tags in turn, so a trace left by one of them would
  // also fail the later checks. It must still be whole for the spell that follows.
  for (const char* tag : {"Dream Attack", "Player", "Untagged"}) {
    SCOPED_TRACE(tag);
    SceneObject& toucher = SceneObject::Create(std::string(tag) + " Toucher");
    toucher.tag = tag;
    cocoon.OnTriggerBegin(toucher.AddComponent<engine::BoxShape>());
    EXPECT_FALSE(cocoon.activated);
    EXPECT_TRUE(cocoon.disableChildren[0]->OwnActive()) << "the cocoon stays whole";
    EXPECT_FALSE(cocoon.enableChildren[0]->OwnActive());
    EXPECT_TRUE(cocoon.disableColliders[0]->Enabled());
    EXPECT_EQ(ActiveCopies(cocoon), 0);
    EXPECT_TRUE(Source(cocoon).OneShots().empty());
    EXPECT_TRUE(data->scenesEncounteredCocoon.empty());
    EXPECT_EQ(shake.ActiveStateName(), "Idle");
  }
  SceneObject& fire = SceneObject::Create("Fireball");
  fire.tag = "Hero Spell";
  cocoon.OnTriggerBegin(fire.AddComponent<engine::BoxShape>());
  const std::vector<SceneObject*> effects = ObjectPoolExtensions::GetSpawned(spell);
  ASSERT_EQ(effects.size(), 1u);
  // The spell effect uses the same 0.8 lift as the slash effect but a depth of 0.0031 in place of
  // 0.
  EXPECT_EQ(effects[0]->Transform().Position(), Vec3(10, 0.8f, 0.0031f));
  EXPECT_TRUE(ObjectPoolExtensions::GetSpawned(slash).empty());
  EXPECT_TRUE(cocoon.activated);
  EXPECT_EQ(data->scenesEncounteredCocoon, std::vector<std::string>{"Fungus3_11"});
}

TEST_F(HealthCocoonTest, SetScuttlerAmountFixesTheCountOfTheScuttlerEntryOnly) {
  HealthCocoon& cocoon = Cocoon();
  HealthCocoon::FlingPrefab other;
  other.prefab = engine::Ref<SceneObject>(slash);
  other.minAmount = 0;
  other.maxAmount = 0;
  // Put in front of the scuttler entry, so the right entry cannot be found by taking the first
  // one. Its count of 0 must remain unchanged.
  cocoon.flingPrefabs.insert(cocoon.flingPrefabs.begin(), other);
  cocoon.SetScuttlerAmount(3);
  EXPECT_EQ(cocoon.flingPrefabs[0].maxAmount, 0);
  // Taken after the insert, which may move the elements and leave earlier references dangling.
  const HealthCocoon::FlingPrefab& scuttlers = cocoon.flingPrefabs[1];
  EXPECT_EQ(scuttlers.minAmount, 3);
  EXPECT_EQ(scuttlers.maxAmount, 3);
  // Raising the amount from 1 to 3 must also enlarge the pool that was filled at start, or the
  // burst would run short of copies.
  ASSERT_EQ(scuttlers.pool.size(), 3u);
  cocoon.OnTriggerBegin(Swing(0));
  int thrown = 0;
  for (const auto& copy : scuttlers.pool) thrown += copy->OwnActive() ? 1 : 0;
  EXPECT_EQ(thrown, 3);
}

TEST_F(HealthCocoonTest, AWholeCocoonSweatsBetweenTwoAndSixSeconds) {
  HealthCocoon& cocoon = Cocoon();
  // 1.9 s is just short of the shortest pause of 2 s. Another 4.2 s brings the total to 6.1 s,
  // just past the longest pause of 6 s.
  Run(1.9);
  EXPECT_TRUE(Source(cocoon).OneShots().empty());
  Run(4.2);
  ASSERT_FALSE(Source(cocoon).OneShots().empty());
  EXPECT_EQ(Source(cocoon).OneShots()[0].clip->name, "Cocoon Move");
}

TEST_F(HealthCocoonTest, ARestoredBurstCocoonShowsOnlyItsBrokenState) {
  HealthCocoon& first = Cocoon(true);
  first.OnTriggerBegin(Swing(90));
  ASSERT_EQ(data->scenesEncounteredCocoon, std::vector<std::string>{"Fungus3_11"});
  // Raising the event writes the burst into the scene data. The same scene is then entered again
  // and a cocoon of the same name picks the record up during its first step.
  gm->SavePersistentObjects.Raise();
  EnterScene("Fungus3_11");

  HealthCocoon& again = Cocoon(true);
  EXPECT_TRUE(again.activated);
  EXPECT_FALSE(again.disableChildren[0]->OwnActive());
  EXPECT_FALSE(again.enableChildren[0]->OwnActive()) << "the burst parts are not switched on again";
  EXPECT_FALSE(again.cap->Object().OwnActive());
  EXPECT_FALSE(again.Object().Get<engine::SpriteDraw>()->Enabled());
  EXPECT_FALSE(again.disableColliders[0]->Enabled());
  EXPECT_TRUE(Source(again).OneShots().empty()) << "no sound";
  EXPECT_EQ(ActiveCopies(again), 0) << "no creatures";
  EXPECT_EQ(data->scenesEncounteredCocoon, std::vector<std::string>{"Fungus3_11"});
  // Longer than the longest pause of 6 s, so a sweat timer left running would have been heard.
  Run(10.0);
  EXPECT_TRUE(Source(again).OneShots().empty()) << "a burst cocoon does not sweat";
}

}  // namespace
