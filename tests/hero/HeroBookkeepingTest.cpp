/*
 * Checks the hero's record-keeping: charms turned into health and charge time, money passed to the
 * player data and the on-screen counter, health changes announced to a state machine, and respawn
 * points stored. The camera hub and its counter are built before the hero, which looks for the hub
 * as it starts. Table tests write the player data, call one hero operation and compare the fields
 * it leaves behind. The money multiplier is static and so outlives a test, which is why it is put
 * back at the end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/fsm/Machine.h"
#include "persistence/PlayerData.h"
#include "presentation/GameCameras.h"
#include "tests/hero/HeroFixture.h"
#include "ui/hud/GeoCounter.h"

namespace herotest {
namespace {

class HeroBookkeepingTest : public HeroTest {
 protected:
  void SetUp() override {
    HeroTest::SetUp();
    engine::SceneObject& cams = engine::SceneObject::Create("_GameCameras");
    cameras = &cams.AddComponent<GameCameras>();
    engine::SceneObject& hud = engine::SceneObject::Create("Geo Counter");
    counter = &hud.AddComponent<GeoCounter>();
    cameras->geoCounter = engine::Ref<GeoCounter>(counter);
    MakeHero();
    // Set once the hero exists, because CharmUpdate picks one of the two on each call.
    hero->NAIL_CHARGE_TIME_DEFAULT = 1.35f;
    hero->NAIL_CHARGE_TIME_CHARM = 0.75f;
  }

  void TearDown() override {
    PlayerData::VOTW_geoMul = 1;
    HeroTest::TearDown();
  }

  GameCameras* cameras = nullptr;
  GeoCounter* counter = nullptr;
};

TEST_F(HeroBookkeepingTest, CharmUpdateAppliesTheHerosOwnCharms) {
  struct Case {
    const char* name;
    int base;
    bool charm23, broken23, charm26, charm27, charm40;
    int childLevel;
    int maxHealth, duvoBlue;
    float chargeTime;
    bool shield, beam;
  };
  // The heart adds 2 to the base, 5 to 7, unless broken. One-mask cuts the maximum to 1 and turns
  // the would-be maximum times 1.4 into blue health: 9 x 1.4 = 12.6, stored as 12.
  const Case cases[] = {
      {"none", 5, false, false, false, false, false, 1, 5, 0, 1.35f, false, false},
      {"heart", 5, true, false, false, false, false, 1, 7, 0, 1.35f, false, false},
      {"broken heart", 5, true, true, false, false, false, 1, 5, 0, 1.35f, false, false},
      {"quick charge", 5, false, false, true, false, false, 1, 5, 0, 0.75f, false, false},
      // 7 x 1.4 = 9.8, truncated.
      {"heart and one-mask", 5, true, false, false, true, false, 1, 1, 9, 1.35f, false, true},
      {"one-mask at nine", 9, false, false, false, true, false, 1, 1, 12, 1.35f, false, true},
      {"shield at level 4", 5, false, false, false, false, true, 4, 5, 0, 1.35f, false, false},
      {"shield at level 5", 5, false, false, false, false, true, 5, 5, 0, 1.35f, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hero->duvoBeam = false;
    data->maxHealthBase = c.base;
    data->equippedCharm_23 = c.charm23;
    data->brokenCharm_23 = c.broken23;
    data->equippedCharm_26 = c.charm26;
    data->equippedCharm_27 = c.charm27;
    data->equippedCharm_40 = c.charm40;
    data->zavirChildLevel = c.childLevel;
    // A value no row expects, so a 0 afterwards shows that the update wrote it.
    data->duvoHealthBlue = 99;
    hero->CharmUpdate();
    EXPECT_EQ(data->maxHealth, c.maxHealth);
    EXPECT_EQ(data->health, c.maxHealth) << "refilled";
    EXPECT_EQ(data->duvoHealthBlue, c.duvoBlue);
    EXPECT_FLOAT_EQ(hero->nailChargeTime, c.chargeTime);
    EXPECT_EQ(hero->carefreeShieldEquipped, c.shield);
    EXPECT_EQ(hero->duvoBeam, c.beam);
  }
}

TEST_F(HeroBookkeepingTest, GeoGoesToThePlayerDataAndTheCounter) {
  struct Case {
    const char* name;
    int multiplier;
    std::function<void(HeroController&, int)> operation;
    int amount;
    int geo, counterAdd, counterTake;
  };
  // AddGeo alone applies the factor: 10 x 3 = 30, so 100 becomes 130. At the edge, 1073741823 x 2
  // = 2147483646 still fits an int and passes unchanged, while 2000000000 x 10 does not and is
  // capped.
  const Case cases[] = {
      {"AddGeo", 3, [](HeroController& h, int n) { h.AddGeo(n); }, 10, 130, 30, 0},
      {"AddGeo plain", 1, [](HeroController& h, int n) { h.AddGeo(n); }, 10, 110, 10, 0},
      // The factor comes from an editable file: a product past the int range adds its largest
      // value (the record itself stops at 9999999).
      {"AddGeo past the int range", 2000000000, [](HeroController& h, int n) { h.AddGeo(n); }, 10, 9999999,
       2147483647, 0},
      {"AddGeo at the end of the int range", 1073741823, [](HeroController& h, int n) { h.AddGeo(n); }, 2, 9999999,
       2147483646, 0},
      {"AddGeoQuietly", 3, [](HeroController& h, int n) { h.AddGeoQuietly(n); }, 10, 110, 0, 0},
      {"AddGeoToCounter", 3, [](HeroController& h, int n) { h.AddGeoToCounter(n); }, 10, 100, 10, 0},
      {"TakeGeo", 3, [](HeroController& h, int n) { h.TakeGeo(n); }, 10, 90, 0, -10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    data->geo = 100;
    // Totals would carry over from the row before, so the counter is refreshed and both are zeroed
    // before the operation.
    counter->NewSceneRefresh();
    counter->addCounter = 0;
    counter->takeCounter = 0;
    PlayerData::VOTW_geoMul = c.multiplier;
    c.operation(*hero, c.amount);
    EXPECT_EQ(data->geo, c.geo);
    EXPECT_EQ(counter->addCounter, c.counterAdd);
    EXPECT_EQ(counter->takeCounter, c.counterTake);
  }
  hero->ToZero();
  EXPECT_TRUE(counter->toZero) << "the counter rolls its shown total down";
}

TEST_F(HeroBookkeepingTest, HealthChangesSignalTheProxyMachine) {
  // Each signal moves the proxy machine to the state named after it.
  engine::Machine& proxy = heroObject->AddComponent<engine::Machine>();
  proxy.SetName("ProxyFSM");
  proxy.AddState("Idle");
  for (const char* signal : {"HeroCtrl-Healed", "HeroCtrl-HeroDamaged", "HeroCtrl-MaxHealth"}) {
    proxy.AddState(signal);
    // A global transition fires from whatever state is active, so the signals can come in any
    // order.
    proxy.AddGlobalTransition(signal, signal);
  }
  proxy.SetStartState("Idle");
  hero->proxyFSM = engine::Ref<engine::Machine>(&proxy);
  Step1();
  data->maxHealth = 5;
  data->health = 2;
  data->healthBlue = 2;
  // Refills health but leaves blue health alone, and signals Healed, not MaxHealth.
  hero->MaxHealthKeepBlue();
  EXPECT_EQ(data->health, 5);
  EXPECT_EQ(data->healthBlue, 2);
  EXPECT_EQ(proxy.ActiveStateName(), "HeroCtrl-Healed");
  // Blue health absorbs first: 2 of the 3 points go there and the last takes health from 5 to 4.
  hero->TakeHealth(3);
  EXPECT_EQ(data->healthBlue, 0);
  EXPECT_EQ(data->health, 4);
  EXPECT_EQ(proxy.ActiveStateName(), "HeroCtrl-HeroDamaged");
  // The machine sits in the damaged state here, so finding it in the healed one proves a fresh
  // signal.
  hero->AddHealth(1);
  EXPECT_EQ(data->health, 5);
  EXPECT_EQ(proxy.ActiveStateName(), "HeroCtrl-Healed");
  data->health = 1;
  hero->MaxHealth();
  EXPECT_EQ(data->health, 5);
  EXPECT_EQ(proxy.ActiveStateName(), "HeroCtrl-MaxHealth");
}

TEST_F(HeroBookkeepingTest, RespawnPointsReachThePlayerData) {
  hero->SetHazardRespawn({3.0f, 4.0f, 0.0f}, false);
  EXPECT_EQ(data->hazardRespawnLocation, engine::Vec3(3.0f, 4.0f, 0.0f));
  EXPECT_FALSE(data->hazardRespawnFacingRight);
  hero->SetBenchRespawn("Bench_A", "Room_A", 1, true);
  EXPECT_EQ(data->respawnMarkerName, "Bench_A");
  EXPECT_EQ(data->respawnScene, "Room_A");
  EXPECT_EQ(data->respawnType, 1);
}

}  // namespace
}  // namespace herotest
