/*
 * Sends hits through HitTaker to an enemy and follows them through the health manager: ignored,
 * blocked or taken, then the effects, events, geo drops and the different ways of dying. The base
 * fixture builds the enemy inactive, so a test adds companions and listeners first and then calls
 * Start. Hits come from Blow, and named listener machines count the events that result. A hit
 * usually opens an evasion window in which the next one is ignored, so tests that strike
 * repeatedly set evasionByHitRemaining to -1 in between. Derived fixtures add geo templates and
 * the receivers of a death.
 */
#include "combat/HealthManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bossrush/BossScene.h"
#include "bossrush/BossSceneController.h"
#include "bossrush/RavazirovIcon.h"
#include "combat/DamageHero.h"
#include "combat/DirectionUtils.h"
#include "combat/EnemyDeathEffects.h"
#include "combat/HitInstance.h"
#include "combat/HitTaker.h"
#include "combat/InfectedEnemyEffects.h"
#include "engine/core/Destroy.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxShape.h"
#include "engine/scene/Instantiate.h"
#include "engine/sprites/ToolkitSprite.h"
#include "flow/GameManager.h"
#include "flow/GlobalEnums.h"
#include "flow/SceneManager.h"
#include "foundation/CheatManager.h"
#include "hero/HeroController.h"
#include "hero/HeroControllerStates.h"
#include "persistence/PersistentBoolData.h"
#include "persistence/PersistentBoolItem.h"
#include "persistence/PlayerData.h"
#include "persistence/SceneData.h"
#include "presentation/GameCameras.h"
#include "presentation/SpriteFlash.h"
#include "tests/world/PropTestKit.h"
#include "world/DontClinkGates.h"
#include "world/pickups/GeoControl.h"

namespace {

using engine::SceneObject;
using engine::Vec3;

// Enemy_1 at (10, 0) with a health manager of 100 hit points and a counting machine for each
// event it may send; the master pool and a game manager for freezes.
class HealthManagerTest : public worldtest::PropTest {
 protected:
  void SetUp() override {
    PropTest::SetUp();
    PlayerData::instance(nullptr);
    // The switch is static and would outlast a test that left it on, turning later hits into
    // kills.
    CheatManager::IsInstaKillEnabled = false;
    // Created inactive, so that a test can still add components before Start activates the enemy.
    enemy = &SceneObject::CreateIn(engine::World::ActiveScene(), "Enemy_1", false);
    enemy->Transform().SetPosition(Vec3(10, 0, 0));
    health = &enemy->AddComponent<HealthManager>();
    health->hp = 100;
    striker = &SceneObject::Create("Slash");
    // Two units left of the enemy and one above it; the expected places of sparks and slash marks
    // are worked out from this point.
    striker->Transform().SetPosition(Vec3(8, 1, 0));
  }
  void TearDown() override {
    PlayerData::instance(nullptr);
    PropTest::TearDown();
  }

  // Activates the enemy (its companions are found then) and runs its first frame.
  void Start() {
    enemy->SetActive(true);
    Frames(1);
  }
  // The event is part of the machine's name, so one object can carry several ears and Count can
  // pick out the right one.
  engine::Machine& Ear(SceneObject& object, const std::string& event) { return Listener(object, event, "Ear " + event); }
  // Gives -1 when the object has no ear for the event, so a forgotten listener cannot pass for an
  // event heard zero times.
  int Count(const SceneObject& object, const std::string& event) const {
    const engine::Machine* m = nullptr;
    for (engine::Machine* each : engine::Machine::AllOn(object)) {
      if (each->Name() == "Ear " + event) m = each;
    }
    return m != nullptr ? Heard(*m) : -1;
  }
  // A machine that flips between "Even" and "Odd" on each `event`, for long runs of hits.
  static engine::Machine& Flip(SceneObject& object, const std::string& event) {
    auto& m = object.AddComponent<engine::Machine>();
    m.SetName("Flip " + event);
    // One event changes the active state's name, so comparing the name before and after a hit
    // tells whether the event came. A second event in the same step would flip it back.
    m.AddState("Even").AddTransition(event, "Odd");
    m.AddState("Odd").AddTransition(event, "Even");
    m.SetStartState("Even");
    return m;
  }
  GameManager& Manager() {
    GameManager& gm = manager->AddComponent<GameManager>();
    gm.waitForManualLevelStart = true;
    return gm;
  }

  // By default a nail strike from the striker travelling left (180 degrees). The direction is the
  // way the blow travels, not the side it lands on.
  HitInstance Blow(int damage, float direction = 180.0f, AttackTypes kind = AttackTypes::Nail,
                   float multiplier = 1.0f) const {
    HitInstance hit;
    hit.Source = engine::Ref<SceneObject>(striker);
    hit.AttackType = kind;
    hit.DamageDealt = damage;
    hit.Direction = direction;
    hit.Multiplier = multiplier;
    hit.MagnitudeMultiplier = 1.0f;
    return hit;
  }

  SceneObject* enemy = nullptr;
  SceneObject* striker = nullptr;
  HealthManager* health = nullptr;
};

TEST_F(HealthManagerTest, DamageTakenFollowsTheHitRecord) {
  struct Case {
    const char* what;
    int damage;
    float multiplier;
    bool override;
    bool instaKill;
    int hpBefore;
    int hpAfter;
  };
  // Damage times multiplier is rounded with halves going to the even number: 5 * 0.5 = 2.5 takes
  // 2, 7 * 0.5 = 3.5 takes 4, 3 * 0.5 = 1.5 takes 2. The product 2000000000 * 1000 does not fit an
  // int, yet must still end at the floor of -50 and not wrap round.
  const Case cases[] = {
      {"plain", 5, 1.0f, false, false, 100, 95},
      {"2.5 rounds down to even", 5, 0.5f, false, false, 100, 98},
      {"3.5 rounds up to even", 7, 0.5f, false, false, 100, 96},
      {"1.5 rounds up to even", 3, 0.5f, false, false, 100, 98},
      {"the override takes one", 9999, 1.0f, true, false, 100, 99},
      {"floor after a huge hit", 9999, 1.0f, false, false, 100, -50},
      {"a product past the int range stays floored", 2000000000, 1000.0f, false, false, 100, -50},
      {"the insta-kill switch", 1, 1.0f, false, true, 5000, -50},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    health->hp = c.hpBefore;
    // Some rows kill the enemy and a hit can leave a window open; either would keep the next row's
    // hit from counting.
    health->isDead = false;
    health->evasionByHitRemaining = -1.0f;
    health->damageOverride = c.override;
    CheatManager::IsInstaKillEnabled = c.instaKill;
    HitTaker::Hit(enemy, Blow(c.damage, 180.0f, AttackTypes::Nail, c.multiplier));
    EXPECT_EQ(health->hp, c.hpAfter);
    EXPECT_EQ(health->GetAttackDirection(), DirectionUtils::Left);
  }
  CheatManager::IsInstaKillEnabled = false;
  health->hp = 10;
  health->damageOverride = false;
  // 10 - 200 = -190, which is raised to -50.
  health->SubtractHealth(200);
  EXPECT_EQ(health->hp, -50) << "the plain subtraction keeps the floor too";
}

TEST_F(HealthManagerTest, IgnoredHitsTellNobody) {
  Ear(*striker, "DEALT DAMAGE");
  Ear(*enemy, "HIT");
  Start();
  for (int damage : {0, -3}) {
    HitTaker::Hit(enemy, Blow(damage));
    EXPECT_EQ(Count(*striker, "DEALT DAMAGE"), 0) << damage;
  }
  EXPECT_EQ(health->hp, 100);
  // The timer is not reset here on purpose: this hit lands only if the ignored ones opened no
  // evasion window.
  HitTaker::Hit(enemy, Blow(3));
  EXPECT_EQ(Count(*striker, "DEALT DAMAGE"), 1);
  EXPECT_EQ(Count(*enemy, "HIT"), 1);
  HitTaker::Hit(enemy, Blow(3));
  EXPECT_EQ(Count(*striker, "DEALT DAMAGE"), 1) << "inside the evasion window nothing is sent";
  // Two blows of 3 were sent but one counted: 100 - 3 = 97.
  EXPECT_EQ(health->hp, 97);
}

TEST_F(HealthManagerTest, EvasionWindowsAfterBlockedAndTakenHits) {
  struct Case {
    const char* what;
    bool armoured;
    bool ignoreInvulnerable;
    int framesInside;  // 0.02 s frames after which a second hit is still ignored; 0: no window
    int framesClosed;  // frames after which it lands again
  };
  // At 0.02 s a frame, a taken hit still shuts out the next after 9 frames (0.18 s) and no longer
  // after 11 (0.22 s). A blocked hit opens the shorter window: closed to hits at 0.14 s, open
  // again at 0.16 s. Ignoring invulnerability removes the window of a taken hit but not that of a
  // blocked one.
  const Case cases[] = {
      {"taken", false, false, 9, 11},
      {"blocked", true, false, 7, 8},
      {"taken, ignoring invulnerability", false, true, 0, 0},
      {"blocked, ignoring invulnerability", true, true, 7, 8},
  };
  Ear(*striker, "DEALT DAMAGE");
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    health->evasionByHitRemaining = -1.0f;
    health->invincible = c.armoured;
    HitInstance hit = Blow(1);
    hit.IgnoreInvulnerable = c.ignoreInvulnerable;
    HitTaker::Hit(enemy, hit);
    if (c.framesInside == 0) {
      EXPECT_LE(health->evasionByHitRemaining, 0.0f);
      continue;
    }
    Frames(c.framesInside);
    const int before = health->hp;
    HitTaker::Hit(enemy, hit);
    EXPECT_EQ(health->hp, before) << "still inside the window";
    // Only the remaining frames are run, so the time counts from the first hit. If the ignored hit
    // had restarted the window, a taken hit's would be just 0.04 s old here and the third blow
    // would fail.
    Frames(c.framesClosed - c.framesInside);
    HitTaker::Hit(enemy, hit);
    EXPECT_EQ(health->hp, c.armoured ? before : before - 1) << "the window has closed";
    // A blocked hit leaves the hit points as they were, so for the armoured rows the reopened
    // window is the sign that the third blow was dealt with.
    EXPECT_GT(health->evasionByHitRemaining, 0.0f);
  }
  // A hit that ignores invulnerability is still ignored inside an earlier window.
  health->invincible = false;
  health->evasionByHitRemaining = -1.0f;
  HitTaker::Hit(enemy, Blow(1));
  // The flag takes effect only once a hit is let in; the open window turns this one away first.
  HitInstance through = Blow(1);
  through.IgnoreInvulnerable = true;
  const int hp = health->hp;
  HitTaker::Hit(enemy, through);
  EXPECT_EQ(health->hp, hp);
}

TEST_F(HealthManagerTest, ArmourCoversTheSidesOfItsValue) {
  // Travel directions blocked by each value: R(ight) U(p) L(eft) D(own).
  const char* const covered[] = {"RULD", "R", "U", "L", "D", "RU", "UL", "UD", "RUD", "ULD", "RD", "LD", "", ""};
  // The index d ties these arrays together and is also the number handed to IsBlockingByDirection:
  // 0 right, 1 up, 2 left, 3 down.
  const float travel[] = {0.0f, 90.0f, 180.0f, 270.0f};
  const char letters[] = {'R', 'U', 'L', 'D'};
  // The loops below deal 56 hits, so a flipping machine is used and its state compared around each
  // of them.
  engine::Machine& blocked = Flip(*enemy, "BLOCKED HIT");
  Start();
  health->invincible = true;
  for (int value = 0; value < 14; ++value) {
    // The last row stands for -1, a value outside the table that, like 12, covers no side.
    health->invincibleFromDirection = value == 13 ? -1 : value;
    for (int d = 0; d < 4; ++d) {
      SCOPED_TRACE("value " + std::to_string(health->invincibleFromDirection) + " travelling " + letters[d]);
      // Value 5 covers "RU": a blow travelling right finds its letter and must leave 100 hit
      // points, while one travelling left does not and must leave 99.
      const bool expected = std::string(covered[value]).find(letters[d]) != std::string::npos;
      // The query is checked first, then a real hit, so that the two cannot come to disagree
      // unnoticed.
      EXPECT_EQ(health->IsBlockingByDirection(d, AttackTypes::Nail), expected);
      health->evasionByHitRemaining = -1.0f;
      health->hp = 100;
      const std::string before(blocked.ActiveStateName());
      HitTaker::Hit(enemy, Blow(1, travel[d]));
      EXPECT_EQ(std::string(blocked.ActiveStateName()) != before, expected);
      EXPECT_EQ(health->hp, expected ? 100 : 99);
    }
  }
  health->invincible = false;
  EXPECT_FALSE(health->IsBlockingByDirection(0, AttackTypes::Nail)) << "no armour, no block";
}

TEST_F(HealthManagerTest, SpellVulnerableArmourLetsSpellsThrough) {
  enemy->tag = "Spell Vulnerable";
  Start();
  health->invincible = true;
  // Value 0 covers all four directions, so a hit that gets through does so because of its kind and
  // the tag, not its angle.
  health->invincibleFromDirection = 0;
  EXPECT_FALSE(health->IsBlockingByDirection(DirectionUtils::Left, AttackTypes::Spell));
  EXPECT_FALSE(health->IsBlockingByDirection(DirectionUtils::Left, AttackTypes::SharpShadow));
  EXPECT_TRUE(health->IsBlockingByDirection(DirectionUtils::Left, AttackTypes::Nail));
  HitTaker::Hit(enemy, Blow(4, 180.0f, AttackTypes::Spell));
  EXPECT_EQ(health->hp, 96);
  health->evasionByHitRemaining = -1.0f;
  HitTaker::Hit(enemy, Blow(4));
  // The same armour still stops the nail, so the 96 left by the spell stands.
  EXPECT_EQ(health->hp, 96);
  enemy->tag = "Untagged";
  EXPECT_TRUE(health->IsBlockingByDirection(DirectionUtils::Left, AttackTypes::Spell));
}

TEST_F(HealthManagerTest, BlockedNailHitsPushTheHeroBackSideways) {
  HeroController& hero = WaitingHero();
  Manager();
  Start();
  health->invincible = true;
  struct Case {
    float travel;
    bool left;
    bool right;
  };
  // The push goes against the blow: a strike travelling right throws the hero left, one travelling
  // left throws him right, and vertical strikes do neither.
  for (const Case& c : {Case{0.0f, true, false}, Case{180.0f, false, true}, Case{90.0f, false, false},
                        Case{270.0f, false, false}}) {
    SCOPED_TRACE(c.travel);
    // The flags stay set after a push, so both are cleared before the next row reads them.
    hero.cState->recoilingLeft = false;
    hero.cState->recoilingRight = false;
    health->evasionByHitRemaining = -1.0f;
    HitTaker::Hit(enemy, Blow(1, c.travel));
    EXPECT_EQ(hero.cState->recoilingLeft, c.left);
    EXPECT_EQ(hero.cState->recoilingRight, c.right);
  }
  hero.cState->recoilingLeft = false;
  health->evasionByHitRemaining = -1.0f;
  HitTaker::Hit(enemy, Blow(1, 0.0f, AttackTypes::Generic));
  EXPECT_FALSE(hero.cState->recoilingLeft) << "only nail strikes recoil the hero";
}

TEST_F(HealthManagerTest, BlockedHitsPlaceTheirSparkOnTheStruckSide) {
  GameManager& gm = Manager();
  SceneObject& spark = Template("Block Spark");
  health->blockHitPrefab = engine::Ref<SceneObject>(&spark);
  auto& box = enemy->AddComponent<engine::BoxShape>();
  // With the offset, the box spans x from 9.5 to 11.5 and y from -1 to 3 around the enemy at (10,
  // 0).
  box.SetSize({2, 4});
  box.SetOffset({0.5f, 1});
  SceneObject& cams = SceneObject::Create("_GameCameras");
  auto& cameras = cams.AddComponent<GameCameras>();
  engine::Machine& shake = Listener(cams, "EnemyKillShake", "CameraShake");
  cameras.cameraShakeFSM = engine::Ref<engine::Machine>(&shake);
  Ear(*striker, "HIT LANDED");
  Ear(*enemy, "HIT");
  struct Case {
    float travel;
    const char* event;
    Vec3 at;
    float angle;
  };
  // p = (10, 0), o = (0.5, 1), s = (2, 4), q = (8, 1).
  const Case cases[] = {
      {0.0f, "BLOCKED HIT R", Vec3(9.5f, 1, 0), 0.0f},
      {90.0f, "BLOCKED HIT U", Vec3(8, 1, 0), 90.0f},
      {180.0f, "BLOCKED HIT L", Vec3(11.5f, 1, 0), 180.0f},
      {270.0f, "BLOCKED DOWN", Vec3(8, 1, 0), 270.0f},
  };
  for (const Case& c : cases) Ear(*enemy, c.event);
  Start();
  health->invincible = true;
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    health->evasionByHitRemaining = -1.0f;
    HitTaker::Hit(enemy, Blow(1, c.travel));
    ++n;
    EXPECT_EQ(Count(*enemy, c.event), 1);
    // Earlier sparks stay in the list, so it must have grown by exactly one before the last entry
    // is taken as this hit's spark.
    ASSERT_EQ(Spawned(&spark).size(), size_t(n));
    const SceneObject* placed = Spawned(&spark).back();
    EXPECT_NEAR(placed->Transform().Position().x, c.at.x, 1e-4f);
    EXPECT_NEAR(placed->Transform().Position().y, c.at.y, 1e-4f);
    EXPECT_NEAR(placed->Transform().Euler().z, c.angle, 1e-3f);
  }
  EXPECT_EQ(Count(*enemy, "HIT"), 4);
  EXPECT_EQ(Count(*striker, "HIT LANDED"), 4);
  EXPECT_EQ(Heard(shake), 4);
  EXPECT_TRUE(gm.TimeSlowed()) << "a blocked hit freezes the moment";

  // A kill-event hit has no source: the spark is placed from the enemy itself.
  health->evasionByHitRemaining = -1.0f;
  // The expected point is the enemy's bare position (10, 0), without the box's offset or edges.
  HitInstance sourceless = Blow(1, 270.0f);
  sourceless.Source = engine::Ref<SceneObject>();
  HitTaker::Hit(enemy, sourceless);
  const SceneObject* placed = Spawned(&spark).back();
  EXPECT_NEAR(placed->Transform().Position().x, 10.0f, 1e-4f);
  EXPECT_NEAR(placed->Transform().Position().y, 0.0f, 1e-4f);
}

TEST_F(HealthManagerTest, QuietArmourStillBlocksAndOpensItsWindow) {
  SceneObject& spark = Template("Block Spark");
  health->blockHitPrefab = engine::Ref<SceneObject>(&spark);
  Ear(*enemy, "HIT");
  Ear(*enemy, "BLOCKED HIT");
  Start();
  health->invincible = true;
  // This switch holds back the spark only. The enemy is still told of the hit, and the blocked
  // window of 0.15 s still opens.
  health->SetPreventInvincibleEffect(true);
  HitTaker::Hit(enemy, Blow(1));
  EXPECT_EQ(Count(*enemy, "HIT"), 1);
  EXPECT_TRUE(Spawned(&spark).empty()) << "the effect is prevented";
  EXPECT_FLOAT_EQ(health->evasionByHitRemaining, 0.15f);

  // Added after Start, so the marker has to be noticed at the moment of the hit. It goes further
  // than the switch above: neither a spark nor "HIT", though "BLOCKED HIT" is still sent.
  enemy->AddComponent<DontClinkGates>();
  health->SetPreventInvincibleEffect(false);
  health->evasionByHitRemaining = -1.0f;
  HitTaker::Hit(enemy, Blow(1));
  EXPECT_EQ(Count(*enemy, "BLOCKED HIT"), 2);
  EXPECT_EQ(Count(*enemy, "HIT"), 1) << "the marker silences the clink";
  EXPECT_TRUE(Spawned(&spark).empty());
  EXPECT_FLOAT_EQ(health->evasionByHitRemaining, 0.15f);
  EXPECT_EQ(health->hp, 100);
}

TEST_F(HealthManagerTest, TakenHitsTellEveryListenerAndTheStunMachine) {
  SceneObject& receiver = SceneObject::Create("Receiver");
  Ear(receiver, "HIT");
  health->sendHitTo = engine::Ref<SceneObject>(&receiver);
  engine::Machine& stun = Listener(*enemy, "STUN DAMAGE", "Stun Control");
  Ear(*striker, "HIT LANDED");
  Ear(*enemy, "TOOK DAMAGE");
  Start();
  // The test does not assign this reference; the health manager found the machine by the name
  // "Stun Control" while starting, which is why the listener is added before Start.
  ASSERT_EQ(health->stunControlFSM.Get(), &stun);
  HitTaker::Hit(enemy, Blow(5));
  EXPECT_EQ(Count(receiver, "HIT"), 1);
  EXPECT_EQ(Count(*striker, "HIT LANDED"), 1);
  EXPECT_EQ(Count(*enemy, "TOOK DAMAGE"), 1);
  EXPECT_EQ(Heard(stun), 1);
  health->evasionByHitRemaining = -1.0f;
  HitTaker::Hit(enemy, Blow(500));
  EXPECT_EQ(Heard(stun), 1) << "the killing hit does not stun";
  EXPECT_TRUE(health->GetIsDead());

  // An acid hit on an acid-proof enemy does nothing at all.
  health->SetIsDead(false);
  health->hp = 10;
  health->ignoreAcid = true;
  health->evasionByHitRemaining = -1.0f;
  HitTaker::Hit(enemy, Blow(5, 0.0f, AttackTypes::Acid));
  EXPECT_EQ(health->hp, 10);
  // Both came from the earlier blows of 5 and 500; the acid added none.
  EXPECT_EQ(Count(*enemy, "TOOK DAMAGE"), 2);
}

TEST_F(HealthManagerTest, ImpactEffectsByAttackKind) {
  SceneObject& strike = Template("Strike");
  SceneObject& slash = Template("Slash Impact");
  SceneObject& fireball = Template("Fireball Hit");
  SceneObject& shadow = Template("Shadow Impact");
  health->strikeNailPrefab = engine::Ref<SceneObject>(&strike);
  health->slashImpactPrefab = engine::Ref<SceneObject>(&slash);
  health->fireballHitPrefab = engine::Ref<SceneObject>(&fireball);
  health->sharpShadowImpactPrefab = engine::Ref<SceneObject>(&shadow);
  health->effectOrigin = Vec3(0, 2, 0);
  Start();
  // Closes the window left by the previous hit and allows a null source, for the case without a
  // striker.
  auto hit = [&](AttackTypes kind, float travel, SceneObject* source) {
    health->evasionByHitRemaining = -1.0f;
    HitInstance h = Blow(1, travel, kind);
    h.Source = engine::Ref<SceneObject>(source);
    HitTaker::Hit(enemy, h);
  };
  hit(AttackTypes::NailBeam, 180.0f, striker);
  ASSERT_EQ(Spawned(&slash).size(), 1u);
  // The midpoint of (8, 1) and (10, 0) is (9, 0.5), and the effect origin lifts it by 2 to (9,
  // 2.5).
  const engine::Transform& mark = Spawned(&slash).back()->Transform();
  EXPECT_NEAR(mark.Position().x, 9.0f, 1e-4f) << "midway between striker and struck";
  EXPECT_NEAR(mark.Position().y, 2.5f, 1e-4f);
  EXPECT_FLOAT_EQ(mark.LocalScale().x, -1.5f) << "a leftward hit mirrors the slash";
  const float z = mark.Euler().z;
  // The turn varies from 340 to 379 degrees, and an angle past 360 reads as 0 to 19, so two ranges
  // are accepted. The upward slash below runs from 70 to 109 and needs no such split.
  EXPECT_TRUE((z >= 340.0f - 1e-3f) || (z <= 19.0f + 1e-3f)) << z;

  hit(AttackTypes::Nail, 90.0f, nullptr);
  const engine::Transform& up = Spawned(&slash).back()->Transform();
  EXPECT_NEAR(up.Position().x, 10.0f, 1e-4f) << "without a striker the mark sits on the enemy";
  EXPECT_NEAR(up.Position().y, 2.0f, 1e-4f);
  EXPECT_GE(up.Euler().z, 70.0f - 1e-3f);
  EXPECT_LE(up.Euler().z, 109.0f + 1e-3f);

  hit(AttackTypes::Generic, 0.0f, striker);
  EXPECT_FLOAT_EQ(Spawned(&strike).back()->Transform().Position().z, 0.0031f);
  // The beam, the nail and the generic hit each left one strike mark; only the first two also left
  // a slash.
  EXPECT_EQ(Spawned(&strike).size(), 3u);
  hit(AttackTypes::Spell, 0.0f, striker);
  ASSERT_EQ(Spawned(&fireball).size(), 1u);
  EXPECT_FLOAT_EQ(Spawned(&fireball).back()->Transform().Position().y, 2.0f);
  hit(AttackTypes::SharpShadow, 0.0f, striker);
  EXPECT_EQ(Spawned(&shadow).size(), 1u);
  // These kinds add no strike, slash or fireball mark, so the counts below must equal those
  // reached above.
  for (AttackTypes quiet : {AttackTypes::Acid, AttackTypes::Splatter, AttackTypes::RuinsWater}) {
    hit(quiet, 0.0f, striker);
  }
  EXPECT_EQ(Spawned(&strike).size(), 3u);
  EXPECT_EQ(Spawned(&slash).size(), 2u);
  EXPECT_EQ(Spawned(&fireball).size(), 1u);
}

TEST_F(HealthManagerTest, NailHitsGiveSoulExceptToMarkedKinds) {
  HeroController& hero = WaitingHero();
  Start();
  // Kinds 3 and 6 give no soul. The charge carries over from row to row, so each hit is compared
  // with the amount just before it and not with a fixed number.
  for (int kind : {0, 3, 6, 1}) {
    SCOPED_TRACE(kind);
    health->enemyType = kind;
    health->evasionByHitRemaining = -1.0f;
    ASSERT_NE(hero.playerData, nullptr);
    const int before = hero.playerData->MPCharge;
    HitTaker::Hit(enemy, Blow(1));
    EXPECT_EQ(hero.playerData->MPCharge > before, kind != 3 && kind != 6);
  }
}

TEST_F(HealthManagerTest, AnAlternateHitAnimationReplacesTheWindow) {
  Start();
  // The hit still costs a hit point, but no evasion window opens, so a second hit could land at
  // once.
  health->hasAlternateHitAnimation = true;
  health->alternateHitAnimation = "Hit Alt";
  HitTaker::Hit(enemy, Blow(1));
  EXPECT_LE(health->evasionByHitRemaining, 0.0f);
  EXPECT_EQ(health->hp, 99);
}

// A geo piece template that counts its flashes through its sprite flash.
class HealthManagerGeoTest : public HealthManagerTest {
 protected:
  SceneObject& Geo(const std::string& name) {
    // Active, so that the pool's extra copies come out active too.
    SceneObject& t = Template(name, true);
    t.SetActive(true);
    t.AddComponent<SpriteFlash>();
    t.AddComponent<GeoControl>();
    return t;
  }
  // Reads the sprite flash without a null check, so the pieces must be copies of a Geo template,
  // which carries one.
  static int Flashing(const std::vector<SceneObject*>& pieces) {
    int n = 0;
    for (SceneObject* p : pieces) n += p->Get<SpriteFlash>()->geoFlash ? 1 : 0;
    return n;
  }
};

TEST_F(HealthManagerGeoTest, TheGatheringCharmAddsAFifthFlashingOnTop) {
  struct Case {
    int placed;
    bool equipped;
    bool broken;
    int dropped;
  };
  // The extra is a fifth of the placed pieces, rounded up: 5 gives 1, 1 also gives 1, 10 gives 2
  // and 0 gives none. The charm must be equipped and unbroken to count.
  const Case cases[] = {
      {5, true, false, 6}, {1, true, false, 2}, {10, true, false, 12}, {0, true, false, 0},
      {5, false, false, 5}, {5, true, true, 5},
  };
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.placed) + (c.equipped ? " equipped" : "") + (c.broken ? " broken" : ""));
    // A new template for each row keeps Spawned from counting pieces dropped in earlier rows; the
    // enemy is new as well, since the last one is dead.
    SceneObject& geo = Geo("Small Geo " + std::to_string(i++));
    PlayerData::instance().equippedCharm_24 = c.equipped;
    PlayerData::instance().brokenCharm_24 = c.broken;
    SceneObject& body = SceneObject::Create("Enemy_" + std::to_string(i + 1));
    auto& h = body.AddComponent<HealthManager>();
    h.hp = 1;
    h.smallGeoPrefab = engine::Ref<SceneObject>(&geo);
    h.smallGeoDrops = c.placed;
    Frames(1);
    HitTaker::Hit(&body, Blow(1));
    ASSERT_TRUE(h.GetIsDead());
    const std::vector<SceneObject*> pieces = Spawned(&geo);
    EXPECT_EQ(int(pieces.size()), c.dropped);
    EXPECT_EQ(Flashing(pieces), c.dropped - c.placed) << "only the extra pieces flash";
  }
}

TEST_F(HealthManagerGeoTest, SetGeoFlashingWalksFromTheFirstIndexOn) {
  SceneObject& geo = Geo("Geo");
  std::vector<SceneObject*> list;
  for (int i = 0; i < 4; ++i) {
    SceneObject& copy = engine::Instantiate(geo);
    copy.SetActive(true);
    list.push_back(&copy);
  }
  // The list becomes geo, geo, "Not Geo", geo, geo, null. Starting at index 2 therefore meets an
  // object without a sprite flash first and a null last, and both have to be passed over.
  list.insert(list.begin() + 2, &SceneObject::Create("Not Geo"));
  list.push_back(nullptr);
  Frames(1);
  HealthManager::SetGeoFlashing(list, 2);
  EXPECT_FALSE(list[0]->Get<SpriteFlash>()->geoFlash);
  EXPECT_FALSE(list[1]->Get<SpriteFlash>()->geoFlash);
  EXPECT_TRUE(list[3]->Get<SpriteFlash>()->geoFlash);
  EXPECT_TRUE(list[4]->Get<SpriteFlash>()->geoFlash);
  HealthManager::SetGeoFlashing(list, -3);
  EXPECT_TRUE(list[0]->Get<SpriteFlash>()->geoFlash) << "a negative index starts at the first";
}

TEST_F(HealthManagerGeoTest, MegaFlingAndTheThreeSizes) {
  SceneObject& small = Geo("Small");
  SceneObject& medium = Geo("Medium");
  SceneObject& large = Geo("Large");
  health->smallGeoPrefab = engine::Ref<SceneObject>(&small);
  health->mediumGeoPrefab = engine::Ref<SceneObject>(&medium);
  health->largeGeoPrefab = engine::Ref<SceneObject>(&large);
  health->SetGeoSmall(3);
  health->SetGeoMedium(2);
  health->SetGeoLarge(1);
  health->megaFlingGeo = true;
  health->effectOrigin = Vec3(0, 1, 0);
  Start();
  // Die is called directly, so no hit effects or damage sums play a part; only the drops are under
  // test.
  health->Die(0.0f, AttackTypes::Nail, false);
  EXPECT_EQ(Spawned(&small).size(), 3u);
  EXPECT_EQ(Spawned(&medium).size(), 2u);
  ASSERT_EQ(Spawned(&large).size(), 1u);
  EXPECT_NEAR(Spawned(&large)[0]->Transform().Position().y, 1.0f, 1e-4f);
  const engine::Vec2 v = Spawned(&large)[0]->Get<engine::Body2D>()->Velocity();
  // Read before another frame runs, so this is still the speed of the fling, which lies between 30
  // and 45 with megaFlingGeo on.
  EXPECT_GE(v.Magnitude(), 30.0f - 1e-3f);
  EXPECT_LE(v.Magnitude(), 45.0f + 1e-3f);
}

// The death road with the start of the death effects and a game manager.
class HealthManagerDeathTest : public HealthManagerTest {
 protected:
  void SetUp() override {
    // The base set-up comes first because it creates the enemy and health manager used below. The
    // enemy is still inactive, so the death effects are in place when a test calls Start.
    HealthManagerTest::SetUp();
    gm = &Manager();
    effects = &enemy->AddComponent<EnemyDeathEffects>();
    geo = &Template("Small Geo", true);
    health->smallGeoPrefab = engine::Ref<SceneObject>(geo);
    health->smallGeoDrops = 2;
    health->OnDeath.Add([this] { ++deaths; });
    receiver = &SceneObject::Create("Receiver");
    Ear(*receiver, "KILLED");
    health->sendKilledToObject = engine::Ref<SceneObject>(receiver);
    Ear(*enemy, "ZERO HP");
  }
  // One hit point and a closed window make a blow of 1 deadly. An enemy already dead must be
  // revived with SetIsDead(false) first, or the hit is ignored.
  void Kill(AttackTypes kind, float travel = 0.0f) {
    health->hp = 1;
    health->evasionByHitRemaining = -1.0f;
    HitTaker::Hit(enemy, Blow(1, travel, kind));
  }
  GameManager* gm = nullptr;
  EnemyDeathEffects* effects = nullptr;
  SceneObject* geo = nullptr;
  SceneObject* receiver = nullptr;
  int deaths = 0;
};

TEST_F(HealthManagerDeathTest, AKillTellsEveryoneAndRemovesTheEnemy) {
  auto& harm = enemy->AddComponent<DamageHero>();
  auto& sprite = enemy->AddComponent<engine::ToolkitSprite>();
  Start();
  // Tinted and half transparent, so that the return to plain white at death can be seen.
  sprite.SetColor(engine::Color(1, 0, 0, 0.5f));
  Kill(AttackTypes::Nail);
  EXPECT_TRUE(health->GetIsDead());
  EXPECT_EQ(harm.damageDealt, 0) << "the body no longer hurts";
  EXPECT_EQ(sprite.GetColor(), engine::Color(1, 1, 1, 1));
  EXPECT_EQ(Count(*enemy, "ZERO HP"), 1);
  EXPECT_EQ(Count(*receiver, "KILLED"), 1);
  EXPECT_EQ(Spawned(geo).size(), 2u);
  EXPECT_TRUE(effects->didFire);
  EXPECT_TRUE(effects->doKillFreeze) << "a nail kill keeps the freeze";
  EXPECT_TRUE(gm->TimeSlowed());
  EXPECT_EQ(deaths, 1);
  health->Die(0.0f, AttackTypes::Nail, false);
  EXPECT_EQ(deaths, 1) << "the dead die once";
  // The removal takes effect with the next frame. The reference notices it, whereas the raw enemy
  // pointer must not be used after that.
  engine::Ref<SceneObject> gone(enemy);
  Frames(1);
  EXPECT_FALSE(gone) << "the death effects removed the enemy";
}

TEST_F(HealthManagerDeathTest, QuietKindsSkipTheKillFreeze) {
  for (AttackTypes kind : {AttackTypes::Generic, AttackTypes::Acid, AttackTypes::RuinsWater}) {
    SCOPED_TRACE(int(kind));
    // The previous kill changed these fields, so they are set again for each kind. With deathReset
    // on, the same enemy outlives its death effects and can be killed once more.
    effects->doKillFreeze = true;
    effects->didFire = false;
    health->SetIsDead(false);
    health->deathReset = true;
    // Only the first round needs Start; by the later ones the enemy is already active.
    if (!enemy->OwnActive()) Start();
    Kill(kind);
    EXPECT_FALSE(effects->doKillFreeze);
  }
  EXPECT_FALSE(gm->TimeSlowed());
}

TEST_F(HealthManagerDeathTest, RuinsWaterKillsDropNoGeoAndShowNoHitEffect) {
  auto& infected = enemy->AddComponent<InfectedEnemyEffects>();
  Start();
  // The drop and the hit effect are left out, but it remains a full death: the enemy is marked
  // dead and OnDeath is raised once.
  Kill(AttackTypes::RuinsWater);
  EXPECT_TRUE(health->GetIsDead());
  EXPECT_TRUE(Spawned(geo).empty());
  EXPECT_FALSE(infected.didFireThisFrame);
  EXPECT_EQ(deaths, 1);
}

TEST_F(HealthManagerDeathTest, SplatterKillsBurstWithoutTheRestOfTheRoad) {
  SceneObject& splat = Template("Corpse Splat");
  // The burst is a plain clone and not a pooled copy, so it is looked up below by its clone name
  // instead of through Spawned.
  splat.SetActive(true);
  health->corpseSplatPrefab = engine::Ref<SceneObject>(&splat);
  health->effectOrigin = Vec3(0, 1, 0);
  SceneObject& cams = SceneObject::Create("_GameCameras");
  auto& cameras = cams.AddComponent<GameCameras>();
  engine::Machine& shake = Listener(cams, "AverageShake", "CameraShake");
  cameras.cameraShakeFSM = engine::Ref<engine::Machine>(&shake);
  Start();
  Kill(AttackTypes::Splatter);
  EXPECT_EQ(Heard(shake), 1);
  const std::vector<std::string> warnings = log.Texts(engine::LogLevel::Warning);
  // Exactly one such warning is expected, which also shows that the burst was made once.
  EXPECT_EQ(std::count(warnings.begin(), warnings.end(), "Instantiate!"), 1);
  SceneObject* burst = engine::World::FindByName("Corpse Splat(Clone)");
  ASSERT_NE(burst, nullptr);
  EXPECT_NEAR(burst->Transform().Position().y, 1.0f, 1e-4f);
  // This road ends early: the kill receiver is told, but there is no geo, no death effect and no
  // OnDeath.
  EXPECT_EQ(Count(*receiver, "KILLED"), 1);
  EXPECT_TRUE(Spawned(geo).empty());
  EXPECT_FALSE(effects->didFire) << "no corpse, no journal record";
  EXPECT_EQ(deaths, 0);
  engine::Ref<SceneObject> gone(enemy);
  Frames(1);
  EXPECT_FALSE(gone);
}

TEST_F(HealthManagerDeathTest, ASpecialDeathLeavesTheGraphInCharge) {
  health->hasSpecialDeath = true;
  Start();
  // The enemy is not marked dead, so each new fatal blow announces "ZERO HP" again and the count
  // follows i.
  for (int i = 1; i <= 3; ++i) {
    Kill(AttackTypes::Nail);
    EXPECT_EQ(Count(*enemy, "ZERO HP"), i);
    EXPECT_FALSE(health->GetIsDead());
  }
  EXPECT_EQ(Count(*receiver, "KILLED"), 0);
  EXPECT_EQ(deaths, 0);
  EXPECT_FALSE(effects->didFire);
}

TEST_F(HealthManagerDeathTest, TheArenaCountDropsOnce) {
  SceneObject& arena = SceneObject::Create("Battle Scene");
  auto& control = arena.AddComponent<engine::Machine>();
  control.SetName("Battle Control");
  control.AddState("Fight");
  control.SetStartState("Fight");
  // The arena keeps its count in this machine variable; the first death lowers it from 3 to 2.
  control.Variables().Add("Battle Enemies", engine::VarType::Int);
  control.Variables().SetInt("Battle Enemies", 3);
  health->SetBattleScene(&arena);
  health->deathReset = true;
  Start();
  Kill(AttackTypes::Nail);
  EXPECT_EQ(control.Variables().GetInt("Battle Enemies"), 2);
  // Revived and killed again, the enemy has already told its arena, so the count stays at 2.
  health->SetIsDead(false);
  Kill(AttackTypes::Nail);
  EXPECT_TRUE(health->GetIsDead());
  EXPECT_EQ(control.Variables().GetInt("Battle Enemies"), 2);

  // An arena without the variable is left alone and still counts when it gains one.
  SceneObject& other = SceneObject::Create("Other Battle");
  other.AddComponent<engine::Machine>().SetName("Battle Control");
  health->SetIsDead(false);
  // Cleared by hand, so that the flag's staying false below is due to the missing variable. It may
  // be set only after a count was really lowered.
  health->notifiedBattleScene = false;
  health->SetBattleScene(&other);
  Kill(AttackTypes::Nail);
  EXPECT_FALSE(health->notifiedBattleScene);
}

TEST_F(HealthManagerDeathTest, BossKillsUnlockTheirSceneOnce) {
  BossScene scene;
  scene.name = "Boss_Alpha";
  health->unlockBossScene = engine::Ref<BossScene>(&scene);
  health->deathReset = true;
  Start();
  Kill(AttackTypes::Nail);
  health->SetIsDead(false);
  Kill(AttackTypes::Nail);
  // Two kills leave a single entry; the second does not add the name again.
  EXPECT_EQ(PlayerData::instance().unlockedBossScenes, std::vector<std::string>{"Boss_Alpha"});
}

TEST_F(HealthManagerDeathTest, AKillAnnouncesANewStatueWhenAsked) {
  SceneObject& hud = SceneObject::Create("Ravazirov Icon");
  auto& icon = hud.AddComponent<RavazirovIcon>();
  PlayerData::instance().hasRavazirov = true;
  PlayerData::instance().unlockedNewBossStatue = false;
  health->showRavazirovIcon = true;
  health->showRavAzirovDelay = 0.1f;
  Start();
  Kill(AttackTypes::Nail);
  // The record changes at the kill itself, while the icon waits out showRavAzirovDelay.
  EXPECT_TRUE(PlayerData::instance().unlockedNewBossStatue);
  EXPECT_FALSE(icon.isVisible) << "shown after the delay";
  Frames(20);  // the kill's freeze holds the game clock for a while
  EXPECT_TRUE(icon.isVisible);
}

TEST_F(HealthManagerDeathTest, TheDeadAreSavedAndStayDeadOnTheNextVisit) {
  SceneData::instance(nullptr);
  auto& item = enemy->AddComponent<PersistentBoolItem>();
  health->deathReset = true;
  Start();
  // Starts as true, so the false checked below can only have come from the handler.
  bool value = true;
  item.OnGetSaveState.Raise(value);
  EXPECT_FALSE(value) << "alive";
  Kill(AttackTypes::Nail);
  // Saving goes through the game manager's event, as opposed to the direct question above, and
  // puts the state into SceneData under the object's name and scene.
  gm->SavePersistentObjects.Raise();
  PersistentBoolData key;
  key.id = "Enemy_1";
  key.sceneName = engine::World::ActiveScene().Name();
  std::shared_ptr<PersistentBoolData> stored = SceneData::instance().FindMyState(key);
  ASSERT_NE(stored, nullptr);
  EXPECT_TRUE(stored->activated);

  // The next visit: a fresh copy of the enemy under the same name reads the record.
  engine::DestroyNow(*enemy);
  // Created inactive so that the health manager and the persistent item are both present when it
  // wakes and the stored record is read.
  SceneObject& again = SceneObject::CreateIn(engine::World::ActiveScene(), "Enemy_1", false);
  auto& revived = again.AddComponent<HealthManager>();
  revived.hp = 10;
  again.AddComponent<PersistentBoolItem>();
  again.SetActive(true);
  Frames(2);
  EXPECT_TRUE(revived.GetIsDead());
  // The stored death marks the copy dead and switches its object off without a hit being dealt.
  EXPECT_FALSE(again.OwnActive());
}

TEST_F(HealthManagerDeathTest, ColosseumFightsAreFoughtAnew) {
  // The room's settings, read by zone only; left inactive so the room does not set itself up.
  SceneObject& room = SceneObject::CreateIn(engine::World::ActiveScene(), "_SceneManager", false);
  auto& settings = room.AddComponent<SceneManager>();
  settings.mapZone = GlobalEnums::MapZone::COLOSSEUM;
  gm->sm = engine::Ref<SceneManager>(&settings);
  // The rest of the test means something only if the game manager really reports this zone.
  ASSERT_EQ(gm->GetCurrentMapZone(), "COLOSSEUM");
  SceneData::instance(nullptr);
  auto stored = std::make_shared<PersistentBoolData>();
  stored->id = "Enemy_1";
  stored->sceneName = engine::World::ActiveScene().Name();
  // The same kind of record that keeps the enemy dead on the next visit in the test above; here it
  // must have no effect.
  stored->activated = true;
  SceneData::instance().SaveMyState(stored);
  auto& item = enemy->AddComponent<PersistentBoolItem>();
  health->deathReset = true;
  Start();
  Frames(1);
  EXPECT_FALSE(health->GetIsDead()) << "a stored death does not count in the arena";
  EXPECT_TRUE(enemy->OwnActive());
  Kill(AttackTypes::Nail);
  bool value = false;
  item.OnGetSaveState.Raise(value);
  EXPECT_FALSE(value) << "nor is a death stored there";
}

TEST_F(HealthManagerTest, ExtraDamageAndItsKill) {
  Ear(*enemy, "EXTRA DAMAGED");
  Ear(*enemy, "ZERO HP");
  Start();
  health->hp = 3;
  // 3 - 2 = 1. The second call follows without a reset of the evasion timer and still counts, so
  // extra damage is not held up by a window.
  health->ApplyExtraDamage(2);
  EXPECT_EQ(health->hp, 1);
  EXPECT_EQ(Count(*enemy, "EXTRA DAMAGED"), 1);
  health->SetDamageOverride(true);
  health->ApplyExtraDamage(40);
  // Under the override the 40 counts as 1, so the result is 1 - 1 = 0 and not the floor of -50;
  // reaching zero is enough to die.
  EXPECT_EQ(health->hp, 0);
  EXPECT_TRUE(health->GetIsDead());
  EXPECT_EQ(Count(*enemy, "ZERO HP"), 1);
}

TEST_F(HealthManagerTest, BossRushLevelsPickTheirHitPoints) {
  struct Case {
    bool bossScene;
    int level;
    HealthManager::HPScaleCV scale;
    int expected;
  };
  // Levels 0, 1 and 2 pick the first, second and third number. The base of 100 is kept outside a
  // boss scene, for a level beyond 2, and where the chosen number is zero or negative.
  const Case cases[] = {
      {false, 0, {30, 40, 50}, 100}, {true, 0, {30, 40, 50}, 30}, {true, 1, {30, 40, 50}, 40},
      {true, 2, {30, 40, 50}, 50},   {true, 1, {30, 0, 50}, 100}, {true, 2, {30, 40, -5}, 100},
      {true, 3, {30, 40, 50}, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + (c.bossScene ? "" : " outside the boss rush"));
    SceneObject* hub = nullptr;
    if (c.bossScene) {
      hub = &SceneObject::Create("Boss Scene Controller");
      hub->AddComponent<BossSceneController>().bossLevel = c.level;
    }
    EXPECT_EQ(c.scale.GetScaledHP(100), c.expected);
    // Destroyed at once, because a controller left over would make the next row count as a boss
    // scene.
    if (hub != nullptr) engine::DestroyNow(*hub);
  }
}

TEST_F(HealthManagerTest, BossesReportTheirHitPointsAtStart) {
  SceneObject& hub = SceneObject::Create("Boss Scene Controller");
  auto& controller = hub.AddComponent<BossSceneController>();
  controller.bossLevel = 1;
  // Only health managers in this list report themselves at the start; the minion is left out, so
  // the lookup holds one entry after Start.
  controller.bosses = {engine::Ref<HealthManager>(health)};
  health->hpScale = {300, 450, 600};
  SceneObject& minion = SceneObject::Create("Minion");
  auto& small = minion.AddComponent<HealthManager>();
  small.hp = 20;
  Start();
  // Level 1 picks 450 from the scale. The report carries both the 100 set before the scaling and
  // the 450 after it.
  EXPECT_EQ(health->hp, 450);
  ASSERT_EQ(controller.BossHealthLookup.size(), 1u);
  EXPECT_EQ(controller.BossHealthLookup[engine::Ref<HealthManager>(health)].baseHP, 100);
  EXPECT_EQ(controller.BossHealthLookup[engine::Ref<HealthManager>(health)].adjustedHP, 450);
  BossSceneController::ReportHealth(&small, 20, 20, true);
  // The last argument puts the minion into the lookup although it is not among the bosses.
  EXPECT_EQ(controller.BossHealthLookup.size(), 2u) << "forced";
}

TEST_F(HealthManagerTest, TheKillReceiverIsFoundByName) {
  SceneObject& named = SceneObject::Create("Gate Control");
  health->sendKilledToName = "Gate Control";
  Start();
  EXPECT_EQ(health->sendKilledTo.Get(), &named);

  SceneObject& other = SceneObject::CreateIn(engine::World::ActiveScene(), "Enemy_2", false);
  auto& lost = other.AddComponent<HealthManager>();
  lost.sendKilledToName = "Nowhere";
  other.SetActive(true);
  Frames(1);
  EXPECT_FALSE(lost.sendKilledTo);
  // The whole error log is compared, so the failed search has to be reported once and nothing else
  // may have logged an error.
  EXPECT_EQ(log.Texts(engine::LogLevel::Error),
            std::vector<std::string>{"No object named \"Nowhere\" was found to send \"KILLED\" to"});
}

TEST_F(HealthManagerTest, TheDeadStayAwayWhenEnabledAgain) {
  Start();
  health->SetIsDead(true);
  // Switching the object off and on sets off the check made on enabling; setting the flag on an
  // active enemy does not switch it off by itself.
  enemy->SetActive(false);
  enemy->SetActive(true);
  EXPECT_TRUE(enemy->OwnActive()) << "the check waits a frame";
  Frames(1);
  EXPECT_FALSE(enemy->OwnActive());
  health->SetIsDead(false);
  enemy->SetActive(true);
  // Two frames leave room for the delayed check, which must now find the enemy alive and let it
  // stay.
  Frames(2);
  EXPECT_TRUE(enemy->OwnActive());
}

}  // namespace
