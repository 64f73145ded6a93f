#include "combat/HealthManager.h"

#include <gtest/gtest.h>

#include <string>

#include "combat/HitInstance.h"
#include "combat/HitTaker.h"
#include "engine/core/SceneObject.h"
#include "engine/fsm/Machine.h"
#include "tests/support/TestWorld.h"

namespace {

// Enemy_1 with a health manager and a machine that enters the state named after each event.
class HealthManagerTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    enemy = &engine::SceneObject::Create("Enemy_1");
    health = &enemy->AddComponent<HealthManager>();
    heard = &enemy->AddComponent<engine::Machine>();
    heard->SetName("Enemy Control");
    heard->AddState("Idle");
    heard->AddGlobalTransition("Idle", "Idle");
    for (const char* event : {"HIT", "TOOK DAMAGE", "ZERO HP"}) {
      heard->AddState(event);
      heard->AddGlobalTransition(event, event);
    }
    heard->SetStartState("Idle");
    Frames(1, 0.02);
  }

  static HitInstance Nail(int damage, float multiplier = 1.0f) {
    HitInstance hit;
    hit.AttackType = AttackTypes::Nail;
    hit.DamageDealt = damage;
    hit.Multiplier = multiplier;
    hit.Direction = 180.0f;
    return hit;
  }

  engine::SceneObject* enemy = nullptr;
  HealthManager* health = nullptr;
  engine::Machine* heard = nullptr;
};

TEST_F(HealthManagerTest, DamageIsTheProductRoundedToEven) {
  struct Case {
    int damage;
    float multiplier;
    bool override;
    int hpAfter;
  };
  const Case cases[] = {
      {5, 1.0f, false, 95}, {5, 0.5f, false, 98}, {3, 0.5f, false, 98}, {7, 1.5f, false, 90},
      {40, 1.0f, true, 99}, {200, 1.0f, false, -50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.damage) + " x " + std::to_string(c.multiplier) + (c.override ? " overridden" : ""));
    health->hp = 100;
    health->isDead = false;
    health->evasionByHitRemaining = -1.0f;
    health->damageOverride = c.override;
    HitTaker::Hit(enemy, Nail(c.damage, c.multiplier));
    EXPECT_EQ(health->hp, c.hpAfter);
    EXPECT_EQ(health->directionOfLastAttack, 2) << "the hit travels left";
  }
}

TEST_F(HealthManagerTest, IgnoredHitsChangeNothing) {
  health->hp = 10;
  HitTaker::Hit(enemy, Nail(0));
  EXPECT_EQ(heard->ActiveStateName(), "Idle") << "no damage, no hit";
  HitTaker::Hit(enemy, Nail(3));
  EXPECT_EQ(health->hp, 7);
  EXPECT_EQ(heard->ActiveStateName(), "TOOK DAMAGE");
  HitTaker::Hit(enemy, Nail(3));
  EXPECT_EQ(health->hp, 7) << "inside the evasion window";
  Frames(11, 0.02);
  HitTaker::Hit(enemy, Nail(3));
  EXPECT_EQ(health->hp, 4) << "the window has run out";
  health->evasionByHitRemaining = -1.0f;
  HitInstance unstoppable = Nail(9);
  unstoppable.IgnoreInvulnerable = true;
  HitTaker::Hit(enemy, unstoppable);
  EXPECT_TRUE(health->isDead);
  EXPECT_EQ(heard->ActiveStateName(), "ZERO HP");
  heard->SendEvent("Idle");
  HitTaker::Hit(enemy, Nail(3));
  EXPECT_EQ(heard->ActiveStateName(), "Idle") << "the dead take no hits";
  EXPECT_EQ(health->hp, -5);
}

}  // namespace
