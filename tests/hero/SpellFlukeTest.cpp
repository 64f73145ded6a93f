/*
 * Throws pooled flukes at enemies and walls and checks their damage, burst, scale, bounce and
 * return to the pool. Throw takes a copy from the pool and gives it a velocity, and Touch raises
 * the damager's trigger event by hand, so a contact takes effect without a physics collision. A
 * burst fluke stays spawned for about a second before the pool gets it back. Random draws are
 * scripted before Throw, because the fluke draws its life and then its scale as it spawns.
 */
#include <gtest/gtest.h>

#include <string>

#include "combat/HealthManager.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxShape.h"
#include "engine/render/SpriteDraw.h"
#include "foundation/ObjectPool.h"
#include "hero/SpellFluke.h"
#include "persistence/PlayerData.h"
#include "tests/hero/HeroFixture.h"
#include "world/props/ObjectBounce.h"
#include "world/triggers/TriggerEnterEvent.h"

namespace {

using engine::SceneObject;
using engine::Vec3;

// A pooled fluke with a body, a renderer, a bounce and a damager child, and enemies to touch.
class SpellFlukeTest : public herotest::HeroTest {
 protected:
  void SetUp() override {
    HeroTest::SetUp();
    SceneObject::Create("Pool").AddComponent<ObjectPool>();
    prefab = &SceneObject::CreateIn(engine::World::AssetScene(), "Fluke", false);
    prefab->AddComponent<engine::Body2D>().SetGravityScale(0.0f);
    prefab->AddComponent<engine::SpriteDraw>();
    prefab->AddComponent<ObjectBounce>();
    SceneObject& damagerObject = SceneObject::CreateIn(engine::World::AssetScene(), "Damager", false);
    damagerObject.Transform().SetParent(&prefab->Transform(), false);
    damagerObject.SetActive(true);
    // Left inactive, unlike the damager, so that an active splat later shows that the fluke has
    // burst.
    SceneObject& splat = SceneObject::CreateIn(engine::World::AssetScene(), "Splat", false);
    splat.Transform().SetParent(&prefab->Transform(), false);
    SpellFluke& f = prefab->AddComponent<SpellFluke>();
    f.damager = engine::Ref<TriggerEnterEvent>(&damagerObject.AddComponent<TriggerEnterEvent>());
    f.splatEffect = engine::Ref<SceneObject>(&splat);
    ObjectPool::CreatePool(prefab, 1, false);
  }
  void TearDown() override {
    // Scripted draws are shared state and would otherwise reach the next test.
    engine::Random::ClearScript();
    HeroTest::TearDown();
  }

  SpellFluke& Throw(engine::Vec2 velocity = {4.0f, 3.0f}) {
    SceneObject* copy = ObjectPool::Spawn(prefab, Vec3(0.0f, 0.0f, 0.0f));
    EXPECT_NE(copy, nullptr);
    copy->Get<engine::Body2D>()->SetVelocity(velocity);
    return *copy->Get<SpellFluke>();
  }
  static HealthManager& Enemy(SceneObject& object, int hp) {
    HealthManager& health = object.AddComponent<HealthManager>();
    health.hp = hp;
    return health;
  }
  static engine::BoxShape& Collider(SceneObject& object) { return object.AddComponent<engine::BoxShape>(); }
  static void Touch(SpellFluke& fluke, engine::Shape2D& collider) {
    fluke.damager->OnTriggerEntered.Raise(collider, fluke.damager->Object());
  }
  // Reads the signs of a burst together: the flag, a hidden sprite, a body that no longer moves
  // under forces and the visible splat. The fluke's own Burst() is the call that causes one.
  static bool Burst(const SpellFluke& fluke) {
    return fluke.hasBurst && !fluke.Object().Get<engine::SpriteDraw>()->Enabled() &&
           fluke.Object().Get<engine::Body2D>()->Type() == engine::BodyType2D::Kinematic &&
           fluke.splatEffect->OwnActive();
  }

  SceneObject* prefab = nullptr;
};

TEST_F(SpellFlukeTest, HitsTheFirstEnemyOnceBurstsAndReturnsToThePoolASecondLater) {
  SceneObject& enemy = SceneObject::Create("Enemy");
  HealthManager& health = Enemy(enemy, 20);
  engine::BoxShape& collider = Collider(enemy);
  Step1();
  // Set again after the first frame, so the count starts from 20 whatever the component did to hp
  // as it started.
  health.hp = 20;
  SpellFluke& fluke = Throw();
  EXPECT_EQ(fluke.damage, 4);
  Touch(fluke, collider);
  EXPECT_EQ(health.hp, 16);
  EXPECT_TRUE(Burst(fluke));
  Touch(fluke, collider);
  EXPECT_EQ(health.hp, 16) << "a burst fluke deals no more damage";
  // 0.9 s after the burst the fluke is still out; at 1.1 s it is back.
  Step1(9);
  EXPECT_EQ(ObjectPool::CountSpawned(prefab), 1);
  Step1(2);
  EXPECT_EQ(ObjectPool::CountSpawned(prefab), 0);
}

TEST_F(SpellFlukeTest, BurstsByItselfAtTheEndOfItsDrawnLife) {
  // Life: 2 + 0.5 × 1 = 2.5 s; then the scale draw.
  engine::Random::Script({0.5f, 0.5f});
  SpellFluke& fluke = Throw({3.0f, 3.0f});
  // The second draw of 0.5 falls halfway between 0.7 and 0.9, the limits without the charm.
  EXPECT_NEAR(fluke.Transform().LocalScale().x, 0.8f, 1e-4f);
  EXPECT_FLOAT_EQ(fluke.Transform().LocalScale().z, 0.0f);
  Step1();
  // Equal x and y speeds of 3 make an angle of 45 degrees, and with no gravity on the body it
  // stays there.
  EXPECT_NEAR(fluke.Transform().LocalEuler().z, 45.0f, 1e-2f) << "turned along its flight";
  // 23 frames in all are 2.3 s, before the drawn end at 2.5 s; three more reach 2.6 s.
  Step1(22);
  EXPECT_FALSE(fluke.hasBurst);
  Step1(3);
  EXPECT_TRUE(Burst(fluke));
  Step1(11);
  EXPECT_EQ(ObjectPool::CountSpawned(prefab), 0);
}

TEST_F(SpellFlukeTest, TheSpellCharmMakesBiggerHarderFlukes) {
  struct Case {
    bool charm;
    float unit, scale;
    int damage;
  };
  // Draws of 0 and 1 give the ends of each scale range: 0.7 to 0.9 without the charm, 0.9 to 1.2
  // with it.
  for (const Case& c : {Case{false, 0.0f, 0.7f, 4}, Case{false, 1.0f, 0.9f, 4}, Case{true, 0.0f, 0.9f, 5},
                        Case{true, 1.0f, 1.2f, 5}}) {
    data->equippedCharm_19 = c.charm;
    engine::Random::Script({0.0f, c.unit});
    SpellFluke& fluke = Throw();
    EXPECT_NEAR(fluke.Transform().LocalScale().x, c.scale, 1e-4f) << c.charm << c.unit;
    EXPECT_EQ(fluke.damage, c.damage) << c.charm << c.unit;
    // Bursting by hand and waiting 1.1 s returns this fluke to the pool before the next case.
    fluke.Burst();
    Step1(11);
  }
}

struct ContactCase {
  const char* name;
  bool invincible;
  const char* tag;
  int levelsAbove;  // the touched collider sits this many levels below the enemy
  bool dead;
  int hpBefore;
  int hpAfter;
  bool burst;
  bool killed;
  int heard;  // "TOOK DAMAGE" events reaching the enemy's own machine
};

class SpellFlukeContact : public SpellFlukeTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(SpellFlukeContact, DamagesOrPassesOn) {
  const ContactCase c = GetParam();
  SceneObject& enemy = SceneObject::Create("Enemy");
  enemy.tag = c.tag;
  HealthManager& health = Enemy(enemy, c.hpBefore);
  engine::Machine& machine = enemy.AddComponent<engine::Machine>();
  // The states count events: each "TOOK DAMAGE" moves one state on, so a second event for one
  // contact would show as Heard 2.
  machine.AddState("Idle").AddTransition("TOOK DAMAGE", "Heard 1");
  machine.AddState("Heard 1").AddTransition("TOOK DAMAGE", "Heard 2");
  machine.AddState("Heard 2");
  machine.SetStartState("Idle");
  Step1();
  health.hp = c.hpBefore;
  health.invincible = c.invincible;
  health.isDead = c.dead;
  SceneObject* touched = &enemy;
  // Hangs a chain of children under the enemy and puts the collider on the last, so 0 leaves it on
  // the enemy itself.
  for (int i = 0; i < c.levelsAbove; ++i) {
    SceneObject& part = SceneObject::Create("Part");
    part.Transform().SetParent(&touched->Transform(), false);
    touched = &part;
  }
  engine::BoxShape& collider = Collider(*touched);
  SpellFluke& fluke = Throw();
  Touch(fluke, collider);
  EXPECT_EQ(health.hp, c.hpAfter);
  EXPECT_EQ(fluke.hasBurst, c.burst);
  EXPECT_EQ(health.GetIsDead(), c.killed || c.dead);
  const std::string_view state = machine.ActiveStateName();
  EXPECT_EQ(state == "Idle" ? 0 : state == "Heard 1" ? 1 : 2, c.heard) << state;
}

// Damage reaches an enemy up to two levels above the touched collider; at three the fluke bursts
// as on a wall. A shield stops both damage and burst unless the tag is "Spell Vulnerable". A dead
// enemy keeps its 3 hp but still hears the event.
INSTANTIATE_TEST_SUITE_P(
    Contacts, SpellFlukeContact,
    ::testing::Values(ContactCase{"Shielded", true, "Untagged", 0, false, 10, 10, false, false, 0},
                      ContactCase{"ShieldedButSpellVulnerable", true, "Spell Vulnerable", 0, false, 10, 6, true, false, 1},
                      ContactCase{"Plain", false, "Untagged", 0, false, 10, 6, true, false, 1},
                      ContactCase{"ChildCollider", false, "Untagged", 1, false, 10, 6, true, false, 1},
                      ContactCase{"GrandchildCollider", false, "Untagged", 2, false, 10, 6, true, false, 1},
                      ContactCase{"TooDeep", false, "Untagged", 3, false, 10, 10, true, false, 0},
                      ContactCase{"Killed", false, "Untagged", 0, false, 4, 0, true, true, 1},
                      ContactCase{"AlreadyDead", false, "Untagged", 0, true, 3, 3, true, false, 1}),
    [](const ::testing::TestParamInfo<ContactCase>& info) { return std::string(info.param.name); });

TEST_F(SpellFlukeTest, AnyOtherContactBurstsItToo) {
  SceneObject& wall = SceneObject::Create("Wall");
  engine::BoxShape& collider = Collider(wall);
  SpellFluke& fluke = Throw();
  Touch(fluke, collider);
  EXPECT_TRUE(Burst(fluke));
}

TEST_F(SpellFlukeTest, ABounceFlopsItUpwardsWithinItsLimits) {
  struct Case {
    float vyBefore;
    float low, high;
  };
  // Slow and very fast falls give the same upward range, 7.3 to 15, while a fast rise of 100 ends
  // between 20 and 25, so the speed before the bounce is limited at both ends.
  for (const Case& c : {Case{-60.0f, 7.3f, 15.0f}, Case{-0.5f, 7.3f, 15.0f}, Case{100.0f, 20.0f, 25.0f}}) {
    SpellFluke& fluke = Throw({2.0f, c.vyBefore});
    Step1();
    fluke.Object().Get<ObjectBounce>()->OnBounce.Raise();
    const engine::Vec2 v = fluke.Object().Get<engine::Body2D>()->Velocity();
    EXPECT_TRUE(fluke.hasBounced);
    EXPECT_GE(v.x, -5.0f);
    EXPECT_LE(v.x, 5.0f);
    EXPECT_GE(v.y, c.low) << c.vyBefore;
    EXPECT_LE(v.y, c.high) << c.vyBefore;
    EXPECT_NEAR(fluke.Transform().LocalEuler().z, 0.0f, 1e-3f);
    // Straight down would turn a fluke that still followed its flight, so an angle of 0 shows that
    // the bounce ended the turning.
    fluke.Object().Get<engine::Body2D>()->SetVelocity({0.0f, -3.0f});
    Step1();
    EXPECT_NEAR(fluke.Transform().LocalEuler().z, 0.0f, 1e-3f) << "no longer turned along its flight";
    fluke.Burst();
    Step1(11);
  }
}

}  // namespace
