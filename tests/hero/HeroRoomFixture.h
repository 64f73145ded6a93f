/*
 * Puts the sample hero on the room's floor with known health and offers helpers that hurt it. Hit
 * calls TakeDamage directly, while Dealer lays a trigger with a DamageHero over the hero so that
 * damage can come through contact. SetUp asserts that the hero can be hit before a test begins,
 * and TearDown puts back static values that would otherwise leak into the next test.
 */
#pragma once

#include <string>

#include "bossrush/BossSceneController.h"
#include "combat/DamageHero.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scenes.h"
#include "hero/HeroBox.h"
#include "persistence/PlayerData.h"
#include "tests/hero/HeroFixture.h"

namespace herotest {

inline constexpr float RoomStandHeight = 0.72f;

// The sample hero (with its hurt box) standing on the floor of the sample movement room with
// five masks, free to be hit, stepped at 0.02 s a frame.
class HeroRoomTest : public SampleHeroRoomTest {
 protected:
  void SetUp() override {
    SampleHeroRoomTest::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so it is checked here
    // before heroObject is used.
    if (HasFatalFailure()) return;
    // The hero starts 0.05 above its standing height and gets ten frames, 0.2 s, to drop and
    // settle.
    heroObject->Transform().SetPosition({-10.0f, RoomStandHeight + 0.05f, 0.004f});
    Run(10);
    data->maxHealth = 5;
    data->health = 5;
    ASSERT_EQ(hero->transitionState, HeroTransitionState::WAITING_TO_TRANSITION);
    ASSERT_TRUE(hero->CanTakeDamage());
    log.Clear();
  }

  void TearDown() override {
    PlayerData::VOTW_dmgCap = 0;
    HeroBox::inactive = false;
    BossSceneController::Instance = engine::Ref<BossSceneController>();
    engine::Random::ClearScript();
    HeroTest::TearDown();
  }

 public:
  void Run(int frames = 1) { Frames(frames, Dt); }
  void Hit(int amount, int number, CollisionSide side = CollisionSide::right) {
    hero->TakeDamage(nullptr, side, amount, number);
  }
  void MakeBossScene(int level) {
    engine::SceneObject& object = engine::SceneObject::Create("Boss Scene Controller");
    object.AddComponent<BossSceneController>().bossLevel = level;
  }
  // A dealer overlapping the hero's hurt box.
  DamageHero& Dealer(const std::string& name, int damage, int number) {
    engine::SceneObject& object = engine::SceneObject::Create(name);
    object.SetLayer(11);
    object.Transform().SetPosition(heroObject->Transform().Position());
    auto& box = object.AddComponent<engine::BoxShape>();
    box.SetSize({1.0f, 1.0f});
    box.SetTrigger(true);
    DamageHero& dealer = object.AddComponent<DamageHero>();
    dealer.damageDealt = damage;
    dealer.hazardType = number;
    return dealer;
  }
};

}  // namespace herotest
