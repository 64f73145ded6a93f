/*
 * Checks what follows when an enemy dies: the journal record, essence, the corpse and its launch,
 * bursts, the kill freeze, and removal or return to the pool. Most tests prepare an inactive
 * enemy, activate it so that its corpse is made in advance, and then either send the whole death
 * event or call one step of it directly. Random draws are scripted, so a test knows both their
 * values and how many were used. The journal pop-up, the boss-scene instance and the player record
 * are shared by all enemies, so the fixture clears them around each test.
 */
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Destroy.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/VariableTable.h"
#include "engine/physics/Body2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteDraw.h"

#include "bossrush/BossSceneController.h"
#include "combat/Corpse.h"
#include "combat/EnemyDeathEffects.h"
#include "combat/EnemyDeathEffectsBlackOstrel.h"
#include "combat/EnemyDeathEffectsBubble.h"
#include "combat/EnemyDeathEffectsDung.h"
#include "combat/EnemyDeathEffectsNoEffect.h"
#include "combat/EnemyDeathEffectsUninfected.h"
#include "combat/EnemyKillEventListener.h"
#include "combat/HealthManager.h"
#include "combat/HitInstance.h"
#include "combat/HitTaker.h"
#include "combat/PreSpawnCorpse.h"
#include "combat/PreSpawnCorpsesInChildren.h"
#include "combat/SendDeathEvent.h"
#include "combat/SetCorpseSpawnPoint.h"
#include "combat/SetEffectOrigin.h"
#include "flow/GameManager.h"
#include "foundation/EventRegister.h"
#include "foundation/ObjectPool.h"
#include "persistence/PlayerData.h"
#include "presentation/GameCameras.h"
#include "presentation/SpriteFlash.h"
#include "tests/support/LogCapture.h"
#include "tests/world/PropTestKit.h"

namespace {

using engine::SceneObject;
using engine::Vec3;

// Enemy_1 at (10, 0) with its death effects, a game manager for freezes and a fresh player
// record; the shared journal pop-up carries its "Journal Msg" machine.
class EnemyDeathEffectsTest : public worldtest::PropTest {
 protected:
  // The static pop-up reference is emptied first, since an enemy that finds it set does not make
  // another. The enemy is created inactive so that a test can add and fill its components before
  // they wake.
  void SetUp() override {
    PropTest::SetUp();
    PlayerData::instance(nullptr);
    EnemyDeathEffects::journalUpdateMessageSpawned = engine::Ref<SceneObject>();
    gm = &manager->AddComponent<GameManager>();
    gm->waitForManualLevelStart = true;
    enemy = &SceneObject::CreateIn(engine::World::ActiveScene(), "Enemy_1", false);
    enemy->Transform().SetPosition(Vec3(10, 0, 0));
  }
  // These references are static and would otherwise carry objects of this world into the next
  // test. A leftover boss controller, for one, would stop essence from dropping there.
  void TearDown() override {
    EnemyDeathEffects::journalUpdateMessageSpawned = engine::Ref<SceneObject>();
    BossSceneController::Instance = engine::Ref<BossSceneController>();
    PlayerData::instance(nullptr);
    PropTest::TearDown();
  }

  template <class T = EnemyDeathEffects>
  T& Effects() {
    // Returned as the concrete type, so a test of a subclass can reach the fields that subclass
    // adds. The enemy is still inactive here, which leaves time to fill them.
    T& e = enemy->AddComponent<T>();
    e.enemyDeathType = EnemyDeathTypes::Uninfected;  // no burst unless a test asks for one
    return e;
  }
  // An inactive pop-up with its "Journal Msg" machine.
  static SceneObject& Popup() {
    // The death effects find this machine by its name and write both variables by name, so the
    // strings here must match exactly.
    SceneObject& t = SceneObject::CreateIn(engine::World::ActiveScene(), "Journal Update Msg", false);
    auto& m = t.AddComponent<engine::Machine>();
    m.SetName("Journal Msg");
    m.Variables().Add("Full", engine::VarType::Bool);
    m.Variables().Add("Should Recycle", engine::VarType::Bool);
    m.AddState("Show");
    m.SetStartState("Show");
    return t;
  }
  // A corpse made in advance: a body with gravity off and a corpse component.
  SceneObject& CorpseTemplate() {
    // The flag asks the template helper for a physics body, which the launch needs in order to
    // have a velocity to set.
    SceneObject& t = Template("Corpse", true);
    t.AddComponent<Corpse>();
    // A plain scale of 1 lets a test read mirroring straight from the sign of x.
    t.Transform().SetLocalScale(Vec3(1, 1, 1));
    return t;
  }
  // Reads the first machine on the object; the pop-up built above has just one.
  static bool Bool(SceneObject& popup, const char* name) {
    engine::Machine* m = engine::Machine::AllOn(popup).front();
    return m->Variables().GetBool(name);
  }

  // A camera that sees the enemy (it carries a sprite) and a shake machine counting `event`.
  engine::Machine& SeenWithShake(const char* event) {
    // The shake depends on the enemy being visible, so it needs a sprite as well as a camera that
    // frames it. The camera shares the enemy's x of 10 and stands 10 units in front of it.
    enemy->AddComponent<engine::SpriteDraw>();
    SceneObject& cam = SceneObject::Create("Main Camera");
    cam.Transform().SetPosition(Vec3(10, 0, -10));
    cam.AddComponent<engine::Camera>().ortho = true;
    SceneObject& parent = SceneObject::Create("CameraParent");
    engine::Machine& shake = Listener(parent, event, "CameraShake");
    // The shake machine is found through this component, so the listener has to be handed to it
    // before the death.
    SceneObject::Create("_GameCameras").AddComponent<GameCameras>().cameraShakeFSM = &shake;
    return shake;
  }
  // Copies of `prefab` made outright (not from the pool).
  static std::vector<SceneObject*> Made(const SceneObject& prefab) {
    std::vector<SceneObject*> out;
    for (SceneObject* o : engine::World::AllObjects()) {
      // Copies are told apart by name alone, so two templates in one test must not share a name.
      // Objects handed out by the pool are left out, which lets a test prove that an effect was
      // made outright.
      if (o->name == prefab.name + "(Clone)" && !ObjectPool::IsSpawned(o)) out.push_back(o);
    }
    return out;
  }
  // A corpse made in advance that can flash.
  EnemyDeathEffects& WithFlashingCorpse(EnemyDeathEffects& effects) {
    SceneObject& t = CorpseTemplate();
    t.AddComponent<SpriteFlash>();
    // Has to be called before the enemy is activated, because that is when the corpse is made from
    // the prefab.
    effects.corpsePrefab = engine::Ref<SceneObject>(&t);
    return effects;
  }

  GameManager* gm = nullptr;
  SceneObject* enemy = nullptr;
};

// The kill count runs down to zero, and reaching it completes the entry. A first kill earns a note
// and a completing kill earns an entry; a kill that does both, going from 1 to 0 on a new
// creature, counts as an entry alone. Without the journal the kill data still changes, but notes,
// entries and the pop-up stay untouched.
TEST_F(EnemyDeathEffectsTest, JournalRecords) {
  struct Case {
    const char* what;
    bool hasJournal;
    bool killedBefore;
    int killsBefore;
    // expected
    bool newData;
    // The count stops at zero: the row after completion starts at 0 and stays there.
    int killsAfter;
    int notes;
    int entries;
    bool popupShown;
    bool full;
  };
  const Case cases[] = {
      {"first kill of five", true, false, 5, true, 4, 1, 0, true, false},
      {"the completing kill", true, true, 1, true, 0, 0, 1, true, true},
      {"first and completing at once", true, false, 1, true, 0, 0, 1, true, true},
      {"no journal", false, false, 5, true, 4, 0, 0, false, false},
      {"no journal, completing", false, true, 1, true, 0, 0, 0, false, false},
      {"a later kill", true, true, 3, false, 2, 0, 0, false, false},
      {"after completion", true, true, 0, false, 0, 0, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh record for each row, so that no key keeps a value from the row before.
    PlayerData::instance(nullptr);
    PlayerData& pd = PlayerData::instance();
    pd.SetBool("hasJournal", c.hasJournal);
    pd.SetBool("killedCrawler", c.killedBefore);
    pd.SetBool("newDataCrawler", false);
    pd.SetInt("killsCrawler", c.killsBefore);
    pd.SetString("lastNewJournalDataField", "");
    pd.SetInt("journalNotesCompleted", 0);
    pd.SetInt("journalEntriesCompleted", 0);
    SceneObject& holder = SceneObject::Create("Holder");
    auto& effects = holder.AddComponent<EnemyDeathEffects>();
    // The name is the ending of several keys: killedCrawler, killsCrawler and newDataCrawler are
    // all built from it.
    effects.playerDataName = "Crawler";
    SceneObject* popup = &Popup();
    EnemyDeathEffects::journalUpdateMessageSpawned = engine::Ref<SceneObject>(popup);

    effects.RecordKillForJournal();
    EXPECT_TRUE(pd.GetBool("killedCrawler"));
    EXPECT_EQ(pd.GetBool("newDataCrawler"), c.newData);
    // The field holds the full key of the latest news, not just the creature's name, and keeps its
    // old value when there is none.
    EXPECT_EQ(pd.GetString("lastNewJournalDataField"), c.newData ? "newDataCrawler" : "");
    EXPECT_EQ(pd.GetInt("killsCrawler"), c.killsAfter);
    EXPECT_EQ(pd.GetInt("journalNotesCompleted"), c.notes);
    EXPECT_EQ(pd.GetInt("journalEntriesCompleted"), c.entries);
    // The pop-up was made inactive, so being active now means that this kill showed it.
    EXPECT_EQ(popup->OwnActive(), c.popupShown);
    if (c.popupShown) {
      EXPECT_EQ(Bool(*popup, "Full"), c.full);
      EXPECT_TRUE(Bool(*popup, "Should Recycle"));
    }
    // The pop-up shown by this row must go, or the next row would start with one already active.
    // The static reference is then emptied so that it does not point at a destroyed object.
    engine::DestroyNow(holder);
    engine::DestroyNow(*popup);
    EnemyDeathEffects::journalUpdateMessageSpawned = engine::Ref<SceneObject>();
  }
}

// The first enemy to prepare itself makes the pop-up and later ones share it, even when they carry
// the same prefab. If the shared object has been destroyed, showing it logs a warning and makes no
// replacement.
TEST_F(EnemyDeathEffectsTest, TheJournalPopUpIsMadeOnceAndWarnsWhenGone) {
  SceneObject& popupTemplate = Template("Journal Update Msg");
  auto& effects = Effects();
  effects.journalUpdateMessagePrefab = engine::Ref<SceneObject>(&popupTemplate);
  effects.PreInstantiate();
  SceneObject* popup = EnemyDeathEffects::journalUpdateMessageSpawned.Get();
  SceneObject& other = SceneObject::Create("Other");
  auto& second = other.AddComponent<EnemyDeathEffects>();
  second.journalUpdateMessagePrefab = engine::Ref<SceneObject>(&popupTemplate);
  second.PreInstantiate();
  EXPECT_EQ(EnemyDeathEffects::journalUpdateMessageSpawned.Get(), popup) << "one pop-up for all enemies";

  engine::DestroyNow(*popup);
  testsupport::LogCapture log;
  EnemyDeathEffects::ShowJournalUpdateMsg(false);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Previously spawned Journal Update Msg has been destroyed!"));
}

TEST_F(EnemyDeathEffectsTest, AKeyNamingNoFieldIsLoggedAndTheDeathGoesOn) {
  // The hero owns the journal here, so the missing note and pop-up can only come from the unknown
  // key.
  PlayerData::instance().SetBool("hasJournal", true);
  SceneObject* popup = &Popup();
  EnemyDeathEffects::journalUpdateMessageSpawned = engine::Ref<SceneObject>(popup);
  auto& effects = Effects();
  effects.playerDataName = "NoSuchCreature";
  enemy->SetActive(true);
  Frames(1);
  // A reference that turns false once its object is destroyed, which lets the test ask about the
  // enemy after its removal without touching a dead pointer.
  const engine::Ref<SceneObject> held(enemy);
  testsupport::LogCapture log;
  effects.RecieveDeathEvent(0.0f, false, false, false);
  EXPECT_TRUE(log.Contains("PlayerData: Could not find bool named killedNoSuchCreature in PlayerData"));
  EXPECT_EQ(PlayerData::instance().GetInt("journalNotesCompleted"), 0) << "no note for an entry that does not exist";
  EXPECT_FALSE(popup->OwnActive());
  Frames(1);
  EXPECT_FALSE(held) << "the enemy is removed all the same";
}

// Each row gives odds of one in N, and both sides of the threshold are tried. Spent orbs shorten
// the odds, from 300 to 60 without the charm and from 200 to 40 with it.
TEST_F(EnemyDeathEffectsTest, EssenceOdds) {
  struct Case {
    bool charm;
    int spent;
    int odds;
  };
  const Case cases[] = {{true, 3, 40}, {true, 0, 200}, {false, 0, 300}, {false, 2, 60}};
  SceneObject& orb = Template("Dream Essence Get");
  SceneObject& ear = SceneObject::Create("Ear");
  auto& reg = ear.AddComponent<EventRegister>();
  reg.SetSubscribedEvent("DREAM ORB COLLECT");
  int heard = 0;
  // The register counts the event on behalf of the whole table, so each row compares with the
  // count it started from.
  reg.OnReceivedEvent.Add([&heard] { ++heard; });
  for (const Case& c : cases) {
    for (bool drop : {true, false}) {
      SCOPED_TRACE(std::to_string(c.odds) + (drop ? " drop" : " no drop"));
      PlayerData::instance(nullptr);
      PlayerData& pd = PlayerData::instance();
      pd.SetBool("hasDreamNail", true);
      pd.SetBool("equippedCharm_30", c.charm);
      pd.SetInt("dreamOrbsSpent", c.spent);
      pd.SetInt("dreamOrbs", 0);
      SceneObject& holder = SceneObject::Create("Holder");
      auto& effects = holder.AddComponent<EnemyDeathEffects>();
      effects.dreamEssenceCorpseGetPrefab = engine::Ref<SceneObject>(&orb);
      // Orbs from earlier rows are still in the scene, so the difference is checked and not the
      // total.
      const size_t orbsBefore = Spawned(&orb).size();
      const int heardBefore = heard;
      // Just below 1/N draws 0; just above draws 1.
      engine::Random::Script({drop ? 0.99f / static_cast<float>(c.odds) : 1.01f / static_cast<float>(c.odds)});
      // For odds of 40 the scripted value is 0.99 / 40 = 0.02475, which scales to 0.99 and draws
      // 0, a drop. At 1.01 / 40 it scales to 1.01 and draws 1, no drop.
      effects.EmitEssence();
      // An empty script shows that the decision used up its one value.
      EXPECT_EQ(engine::Random::ScriptRemaining(), 0);
      EXPECT_EQ(pd.GetInt("dreamOrbs"), drop ? 1 : 0);
      // A drop takes one off the spent count, for example 3 to 2, and adds one to the orbs held; a
      // miss leaves both as they were.
      EXPECT_EQ(pd.GetInt("dreamOrbsSpent"), drop ? c.spent - 1 : c.spent);
      EXPECT_EQ(Spawned(&orb).size(), orbsBefore + (drop ? 1 : 0));
      EXPECT_EQ(heard, heardBefore + (drop ? 1 : 0));
      engine::DestroyNow(holder);
    }
  }
  // Without the dream nail nothing is drawn at all.
  PlayerData::instance(nullptr);
  SceneObject& holder = SceneObject::Create("Holder");
  engine::Random::Script({0.0f});
  holder.AddComponent<EnemyDeathEffects>().EmitEssence();
  // The value 0 would have been a drop. It is still waiting, so the check for the dream nail comes
  // before the draw.
  EXPECT_EQ(engine::Random::ScriptRemaining(), 1);
}

// Everything that favours a drop is in place: the dream nail, a scripted 0 and a death type that
// drops essence in the watery test. The controller instance is what prevents it, and it does so
// before a number is drawn.
TEST_F(EnemyDeathEffectsTest, BossRushDeathsDropNoEssence) {
  PlayerData::instance().SetBool("hasDreamNail", true);
  SceneObject& boss = SceneObject::Create("Boss Scene Controller");
  BossSceneController::Instance = engine::Ref<BossSceneController>(&boss.AddComponent<BossSceneController>());
  auto& effects = Effects();
  effects.enemyDeathType = EnemyDeathTypes::Infected;
  enemy->SetActive(true);
  Frames(1);
  engine::Random::Script({0.0f});
  effects.RecieveDeathEvent(0.0f, false, false, false);
  EXPECT_EQ(engine::Random::ScriptRemaining(), 1) << "no essence draw in a boss-rush scene";
  EXPECT_EQ(PlayerData::instance().GetInt("dreamOrbs"), 0);
}

// The last argument marks the death as watery. The corpse is detached, shown and kept from
// steaming, but the launch and the burst are skipped even though a direction, a fling speed and a
// puff prefab are all given. Essence and the journal carry on as usual.
TEST_F(EnemyDeathEffectsTest, AWateryDeathOnlyPlacesTheCorpse) {
  PlayerData::instance().SetBool("hasDreamNail", true);
  PlayerData::instance().SetInt("killsCrawler", 5);
  SceneObject& puff = Template("Death Puff");
  auto& effects = Effects();
  effects.enemyDeathType = EnemyDeathTypes::Infected;
  effects.corpsePrefab = engine::Ref<SceneObject>(&CorpseTemplate());
  effects.deathPuffMedPrefab = engine::Ref<SceneObject>(&puff);
  effects.corpseFlingSpeed = 20.0f;
  effects.playerDataName = "Crawler";
  enemy->Transform().SetEuler(Vec3(0, 0, 30));
  enemy->SetActive(true);
  Frames(1);
  SceneObject* corpse = effects.corpse.Get();
  ASSERT_NE(corpse, nullptr);
  EXPECT_FALSE(corpse->OwnActive()) << "made in advance, waiting";
  // Corpse depth, then the essence draw (a drop).
  engine::Random::Script({0.5f, 0.0f});
  effects.RecieveDeathEvent(180.0f, false, false, true);
  EXPECT_EQ(engine::Random::ScriptRemaining(), 0);
  EXPECT_TRUE(corpse->OwnActive());
  // Once detached, the corpse is no longer removed along with the enemy.
  EXPECT_EQ(corpse->Transform().Parent(), nullptr);
  // The depth runs from 0.008 to 0.009, so a draw of 0.5 lands in the middle, at 0.0085.
  EXPECT_NEAR(corpse->Transform().Position().z, 0.0085f, 1e-5f);
  EXPECT_TRUE(corpse->Get<Corpse>()->noSteam);
  EXPECT_EQ(corpse->Get<engine::Body2D>()->Velocity().x, 0.0f) << "not launched";
  EXPECT_TRUE(Spawned(&puff).empty()) << "no death burst";
  EXPECT_EQ(PlayerData::instance().GetInt("dreamOrbs"), 1) << "essence still drops";
  EXPECT_EQ(PlayerData::instance().GetInt("killsCrawler"), 4) << "and the kill is recorded";
}

// The launch angle comes from the hit direction: 60 degrees for a hit to the right, 120 for one to
// the left, 10 and 170 with the low arc, and straight down for 270. At speed 10 a plain rightward
// hit gives about (5, 8.66). Art that faces right is mirrored the opposite way.
TEST_F(EnemyDeathEffectsTest, CorpseLaunchByDirection) {
  struct Case {
    const char* what;
    std::optional<float> direction;
    bool lowArc;
    bool facesRight;
    float enemyScaleX;
    float angle;  // NaN: no launch
    float scaleX;
  };
  // NaN never equals anything, itself included, so the rows that use it are picked out with isnan
  // and not by comparison.
  const float none = std::nanf("");
  const Case cases[] = {
      {"rightward", 0.0f, false, false, 1.0f, 60.0f, 1.0f},
      {"rightward, low arc, art facing right", 0.0f, true, true, 1.0f, 10.0f, -1.0f},
      {"leftward", 180.0f, false, false, 1.0f, 120.0f, -1.0f},
      // The detached corpse keeps the mirror of its world scale (-1) before the rule applies.
      {"leftward, low arc, mirrored enemy", 180.0f, true, false, -1.0f, 170.0f, -1.0f},
      {"downward", 270.0f, false, false, 1.0f, 270.0f, 1.0f},
      {"no direction: unmoved, mirrored as for a rightward hit", std::nullopt, false, true, 1.0f, none, -1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SceneObject& e = SceneObject::CreateIn(engine::World::ActiveScene(), "Enemy", false);
    e.Transform().SetLocalScale(Vec3(c.enemyScaleX, 1, 1));
    auto& effects = e.AddComponent<EnemyDeathEffects>();
    effects.enemyDeathType = EnemyDeathTypes::Uninfected;
    effects.doKillFreeze = false;
    effects.corpsePrefab = engine::Ref<SceneObject>(&CorpseTemplate());
    effects.corpseFlingSpeed = 10.0f;
    effects.lowCorpseArc = c.lowArc;
    effects.corpseFacesRight = c.facesRight;
    // Activation makes the corpse, so every field it depends on is set above this point.
    e.SetActive(true);
    SceneObject* corpse = effects.corpse.Get();
    ASSERT_NE(corpse, nullptr);
    // This is the local scale under the enemy. Below a mirrored enemy a local 1 is a world scale
    // of -1, and that is what the corpse keeps when it is detached.
    corpse->Transform().SetLocalScale(Vec3(1, 1, 1));
    // Called directly, so no burst, essence or journal step can interfere. The depth draw is left
    // unscripted here because the rows compare just velocity and scale.
    effects.EmitCorpse(c.direction, false, false);
    const engine::Vec2 v = corpse->Get<engine::Body2D>()->Velocity();
    if (std::isnan(c.angle)) {
      EXPECT_EQ(v.x, 0.0f);
      EXPECT_EQ(v.y, 0.0f);
    } else {
      const float rad = c.angle * 3.14159265f / 180.0f;
      EXPECT_NEAR(v.x, 10.0f * std::cos(rad), 1e-3f);
      EXPECT_NEAR(v.y, 10.0f * std::sin(rad), 1e-3f);
    }
    EXPECT_EQ(corpse->Transform().LocalScale().x, c.scaleX);
  }
  // Upward: a random angle from 75 to 105 and 1.3 times the speed.
  SceneObject& e = SceneObject::CreateIn(engine::World::ActiveScene(), "Enemy Up", false);
  auto& effects = e.AddComponent<EnemyDeathEffects>();
  effects.corpsePrefab = engine::Ref<SceneObject>(&CorpseTemplate());
  effects.corpseFlingSpeed = 10.0f;
  e.SetActive(true);
  engine::Random::Script({0.5f, 0.5f});  // depth, angle 90
  effects.EmitCorpse(90.0f, false, false);
  const engine::Vec2 v = effects.corpse.Get()->Get<engine::Body2D>()->Velocity();
  // The middle of 75 to 105 is straight up, so x vanishes and y is 10 * 1.3 = 13.
  EXPECT_NEAR(v.x, 0.0f, 1e-3f);
  EXPECT_NEAR(v.y, 13.0f, 1e-3f);
}

// An unsupported type is reported and the death goes on, as the second warning, about the
// broadcast event, comes from the same call.
TEST_F(EnemyDeathEffectsTest, UnknownDeathTypesWarnAndShowNothing) {
  SceneObject& puff = Template("Death Puff");
  auto& effects = Effects();
  effects.enemyDeathType = EnemyDeathTypes::Ghost;
  effects.deathPuffMedPrefab = engine::Ref<SceneObject>(&puff);
  effects.deathBroadcastEvent = "SOMETHING DIED";
  enemy->SetActive(true);
  Frames(1);
  testsupport::LogCapture log;
  effects.RecieveDeathEvent(0.0f, false, false, false);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Enemy death type Ghost not implemented!"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Death broadcast event 'SOMETHING DIED' not implemented!"));
  EXPECT_TRUE(Spawned(&puff).empty());
}

// The size picks the wave prefab, its scale and the puff. The small kind has its own wave at half
// scale and no puff at all; the other two share a wave, at 1.25 and 2, and differ in the puff.
TEST_F(EnemyDeathEffectsTest, InfectedBurstsBySize) {
  struct Case {
    EnemyDeathTypes type;
    bool smallWave;
    float waveScale;
    bool medPuff;
    bool largePuff;
  };
  const Case cases[] = {
      {EnemyDeathTypes::Infected, false, 1.25f, true, false},
      {EnemyDeathTypes::SmallInfected, true, 0.5f, false, false},
      {EnemyDeathTypes::LargeInfected, false, 2.0f, false, true},
  };
  SceneObject& wave = Template("Death Wave");
  SceneObject& smallWave = Template("Death Wave Small");
  SceneObject& med = Template("Death Puff Med");
  SceneObject& large = Template("Death Puff Large");
  for (const Case& c : cases) {
    SCOPED_TRACE(EnemyDeathTypeName(c.type));
    // The templates are shared by all rows, so effects still out from the row before would be
    // counted again.
    ObjectPool::RecycleAll();
    SceneObject& e = SceneObject::CreateIn(engine::World::ActiveScene(), "Enemy", false);
    e.Transform().SetPosition(Vec3(4, 2, 0));
    auto& effects = e.AddComponent<EnemyDeathEffects>();
    effects.enemyDeathType = c.type;
    effects.effectOrigin = Vec3(0, 1, 0);
    effects.deathWaveInfectedPrefab = engine::Ref<SceneObject>(&wave);
    effects.deathWaveInfectedSmallPrefab = engine::Ref<SceneObject>(&smallWave);
    effects.deathPuffMedPrefab = engine::Ref<SceneObject>(&med);
    effects.deathPuffLargePrefab = engine::Ref<SceneObject>(&large);
    e.SetActive(true);
    effects.EmitEffects();
    // The scales in the table are exact in binary, which is why they can be compared without a
    // tolerance.
    const std::vector<SceneObject*> waves = Spawned(c.smallWave ? &smallWave : &wave);
    ASSERT_EQ(waves.size(), 1u);
    // The offset is added to the enemy's position: (4, 2, 0) plus (0, 1, 0).
    EXPECT_EQ(waves.front()->Transform().Position(), Vec3(4, 3, 0)) << "at the effect origin";
    EXPECT_EQ(waves.front()->Transform().LocalScale().x, c.waveScale);
    EXPECT_EQ(waves.front()->Transform().LocalScale().y, c.waveScale);
    EXPECT_EQ(Spawned(&med).size(), c.medPuff ? 1u : 0u);
    EXPECT_EQ(Spawned(&large).size(), c.largePuff ? 1u : 0u);
  }
}

// Each freeze in progress raises the manager's count by one, so the rise straight after the death
// tells how many were started: two for bubble and dung, one for a plain enemy, none for the kind
// without effects.
TEST_F(EnemyDeathEffectsTest, KillFreezesByKind) {
  struct Case {
    const char* what;
    int freezes;
  };
  const Case cases[] = {{"bubble", 2}, {"dung", 2}, {"no effect", 0}, {"plain", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SceneObject& e = SceneObject::CreateIn(engine::World::ActiveScene(), "Enemy", false);
    EnemyDeathEffects* effects = nullptr;
    const std::string what = c.what;
    if (what == "bubble") effects = &e.AddComponent<EnemyDeathEffectsBubble>();
    if (what == "dung") effects = &e.AddComponent<EnemyDeathEffectsDung>();
    if (what == "no effect") effects = &e.AddComponent<EnemyDeathEffectsNoEffect>();
    if (what == "plain") {
      effects = &e.AddComponent<EnemyDeathEffects>();
      // A plain enemy needs a type that is handled; the subclasses in the other rows are left with
      // their own settings.
      effects->enemyDeathType = EnemyDeathTypes::SmallInfected;
    }
    e.SetActive(true);
    Frames(1);
    const int before = gm->timeSlowedCount;
    effects->RecieveDeathEvent(0.0f, false, false, false);
    EXPECT_EQ(gm->timeSlowedCount - before, c.freezes);
    Frames(30);  // the freezes run out
    // Asserted and not merely expected, since a freeze still running would spoil the count of the
    // next row.
    ASSERT_EQ(gm->timeSlowedCount, 0);
  }
}

// The second argument asks for a reset, which keeps the enemy usable after its death, so two
// deaths in a row both count and 5 becomes 3. With the guard set by hand the next death is
// dropped, until the corpse is marked as pooled, and then the count goes to 2.
TEST_F(EnemyDeathEffectsTest, OncePerLifeUnlessTheCorpseIsPooled) {
  PlayerData::instance().SetInt("killsCrawler", 5);
  auto& effects = Effects();
  effects.playerDataName = "Crawler";
  effects.doKillFreeze = false;
  enemy->SetActive(true);
  Frames(1);
  effects.RecieveDeathEvent(0.0f, true, false, false);
  effects.RecieveDeathEvent(0.0f, true, false, false);
  EXPECT_EQ(PlayerData::instance().GetInt("killsCrawler"), 3) << "a reset clears the guard";
  effects.didFire = true;
  effects.RecieveDeathEvent(0.0f, true, false, false);
  EXPECT_EQ(PlayerData::instance().GetInt("killsCrawler"), 3) << "a fired death is ignored";
  effects.isCorpseRecyclable = true;
  effects.RecieveDeathEvent(0.0f, true, false, false);
  EXPECT_EQ(PlayerData::instance().GetInt("killsCrawler"), 2) << "a pooled corpse never blocks";
}

// With recycle set, the death hands the enemy back instead of destroying it. Since the same object
// will be spawned again, what the last life left behind has to be undone: the graph's Activated
// flag, the dead mark on the health component and the guard against a second death.
TEST_F(EnemyDeathEffectsTest, ARecycledEnemyGoesBackToThePool) {
  SceneObject& prefab = Template("Pooled Enemy");
  prefab.AddComponent<HealthManager>();
  auto& m = prefab.AddComponent<engine::Machine>();
  m.SetName("health_manager_enemy");
  m.Variables().Add("Activated", engine::VarType::Bool);
  m.AddState("Idle");
  m.SetStartState("Idle");
  auto& pe = prefab.AddComponent<EnemyDeathEffects>();
  pe.recycle = true;
  pe.doKillFreeze = false;
  pe.enemyDeathType = EnemyDeathTypes::Uninfected;
  SceneObject* spawned = ObjectPool::Spawn(&prefab, Vec3(3, 0, 0));
  ASSERT_NE(spawned, nullptr);
  Frames(1);
  // Fetched before the death and still valid afterwards, because the object survives in the pool.
  engine::Machine* machine = engine::Machine::AllOn(*spawned).front();
  machine->Variables().SetBool("Activated", true);
  spawned->Get<HealthManager>()->SetIsDead(true);
  auto* effects = spawned->Get<EnemyDeathEffects>();
  effects->RecieveDeathEvent(0.0f, false, false, false);
  Frames(1);
  EXPECT_TRUE(engine::Ref<SceneObject>(spawned)) << "kept, not destroyed";
  EXPECT_FALSE(ObjectPool::IsSpawned(spawned));
  EXPECT_FALSE(machine->Variables().GetBool("Activated"));
  EXPECT_FALSE(spawned->Get<HealthManager>()->GetIsDead());
  EXPECT_FALSE(effects->didFire);
}

// The action is run without a graph around it. The target and direction are set after Reset, which
// would overwrite them, and the raised guard shows that the death event arrived.
TEST_F(EnemyDeathEffectsTest, TheSendDeathEventActionKillsItsTarget) {
  auto& effects = Effects();
  effects.doKillFreeze = false;
  enemy->SetActive(true);
  Frames(1);
  SendDeathEvent action;
  action.Reset();
  action.target = engine::OwnerObject::Given(enemy);
  action.attackDirection = engine::FloatParam(180.0f);
  action.OnEnter();
  EXPECT_TRUE(effects.didFire);
}

// Takes the long way round: the hit goes to the health component, which finds no points left,
// declares the enemy dead and passes the direction on to the death effects. Damage of 5 against 1
// point makes the kill certain.
TEST_F(EnemyDeathEffectsTest, ANailKillFromTheRightThrowsTheCorpseLeftAndRecordsIt) {
  PlayerData::instance().SetInt("killsCrawler", 5);
  auto& health = enemy->AddComponent<HealthManager>();
  health.hp = 1;
  auto& effects = Effects();
  effects.playerDataName = "Crawler";
  effects.corpsePrefab = engine::Ref<SceneObject>(&CorpseTemplate());
  effects.corpseFlingSpeed = 10.0f;
  enemy->SetActive(true);
  Frames(1);
  SceneObject* corpse = effects.corpse.Get();
  ASSERT_NE(corpse, nullptr);
  SceneObject& striker = SceneObject::Create("Slash");
  // Built by hand, so both multipliers are set to 1 and the damage counts as given.
  HitInstance hit;
  hit.Source = engine::Ref<SceneObject>(&striker);
  hit.AttackType = AttackTypes::Nail;
  hit.DamageDealt = 5;
  hit.Direction = 180.0f;
  hit.Multiplier = 1.0f;
  hit.MagnitudeMultiplier = 1.0f;
  HitTaker::Hit(enemy, hit);
  EXPECT_TRUE(health.GetIsDead());
  EXPECT_TRUE(corpse->OwnActive());
  // The signs alone are checked: a hit towards 180 throws the corpse left and upwards, whichever
  // of the two arcs is in use.
  EXPECT_LT(corpse->Get<engine::Body2D>()->Velocity().x, 0.0f);
  EXPECT_GT(corpse->Get<engine::Body2D>()->Velocity().y, 0.0f);
  EXPECT_EQ(PlayerData::instance().GetInt("killsCrawler"), 4);
  EXPECT_TRUE(PlayerData::instance().GetBool("killedCrawler"));
}

// A corpse marked as recyclable is taken from the pool at the moment of death, so it never was a
// child of the enemy. The mirroring has to be applied to it explicitly: the template's x scale of
// 2 times the enemy's -1 gives -2.
TEST_F(EnemyDeathEffectsTest, APooledCorpseTakesTheEnemysMirror) {
  SceneObject& corpseTemplate = CorpseTemplate();
  corpseTemplate.Transform().SetLocalScale(Vec3(2, 2, 1));
  auto& effects = Effects();
  effects.isCorpseRecyclable = true;
  effects.corpsePrefab = engine::Ref<SceneObject>(&corpseTemplate);
  effects.corpseSpawnPoint = Vec3(1, 0, 0);
  effects.doKillFreeze = false;
  effects.corpseFlingSpeed = 10.0f;
  enemy->Transform().SetLocalScale(Vec3(-1, 1, 1));
  enemy->SetActive(true);
  Frames(1);
  // The lowest draw gives the near end of the depth range, 0.008, so the whole position can be
  // compared.
  engine::Random::Script({0.0f});
  effects.EmitCorpse(270.0f, false, false);
  ASSERT_EQ(Spawned(&corpseTemplate).size(), 1u);
  SceneObject* corpse = Spawned(&corpseTemplate).front();
  EXPECT_EQ(effects.corpse.Get(), corpse);
  EXPECT_EQ(corpse->Transform().LocalScale(), Vec3(-2, 2, 1));
  // The spawn point is read in the enemy's own frame, where the mirrored x turns 1 into -1: 10 - 1
  // = 9.
  EXPECT_EQ(corpse->Transform().Position(), Vec3(9, 0, 0.008f)) << "the enemy's mirrored local point";
  EXPECT_NEAR(corpse->Get<engine::Body2D>()->Velocity().y, -10.0f, 1e-3f);
}

// Both members are inactive and have never woken, so nothing but the action can have made their
// corpses. Each corpse waits, inactive, as a child of its own enemy.
TEST_F(EnemyDeathEffectsTest, PreSpawningReachesInactiveChildren) {
  SceneObject& group = SceneObject::CreateIn(engine::World::ActiveScene(), "Group", true);
  SceneObject& corpseTemplate = CorpseTemplate();
  std::vector<EnemyDeathEffects*> all;
  for (const char* name : {"Member A", "Member B"}) {
    SceneObject& member = SceneObject::CreateIn(engine::World::ActiveScene(), name, false);
    member.Transform().SetParent(&group.Transform(), false);
    auto& e = member.AddComponent<EnemyDeathEffects>();
    e.corpsePrefab = engine::Ref<SceneObject>(&corpseTemplate);
    all.push_back(&e);
  }
  PreSpawnCorpsesInChildren action;
  action.Reset();
  action.target = engine::OwnerObject::Given(&group);
  action.OnEnter();
  for (EnemyDeathEffects* e : all) {
    ASSERT_NE(e->corpse.Get(), nullptr);
    EXPECT_EQ(e->corpse.Get()->Transform().Parent(), &e->Transform());
    EXPECT_FALSE(e->corpse.Get()->OwnActive());
  }
  // A second preparation must find the corpse already there; otherwise the enemy would have two
  // children.
  all[0]->PreInstantiate();
  EXPECT_EQ(all[0]->Transform().ChildCount(), 1) << "made once";
}

// The event goes from the register to the listener and on to the health component, which dies
// whatever it has left, here 500 points. The listener is given its register while the enemy is
// still inactive.
TEST_F(EnemyDeathEffectsTest, AKillEventKillsThroughTheHealthManager) {
  auto& health = enemy->AddComponent<HealthManager>();
  health.hp = 500;
  auto& reg = enemy->AddComponent<EventRegister>();
  reg.SetSubscribedEvent("KILL EVERYTHING");
  auto& listener = enemy->AddComponent<EnemyKillEventListener>();
  listener.killEvent = engine::Ref<EventRegister>(&reg);
  enemy->SetActive(true);
  Frames(1);
  EventRegister::SendEvent("KILL EVERYTHING");
  EXPECT_TRUE(health.GetIsDead());
  EXPECT_LE(health.hp, 0);
}

TEST_F(EnemyDeathEffectsTest, ABlackOstrelBurstsLargeAtItsEffectOrigin) {
  engine::Machine& shake = SeenWithShake("AverageShake");
  SceneObject& puff = Template("Death Puff Large");
  SceneObject& wave = Template("Death Wave");
  // The helper sets the plain uninfected type, which shows no burst by itself, so the large burst
  // seen below is the subclass's own.
  auto& effects = Effects<EnemyDeathEffectsBlackOstrel>();
  WithFlashingCorpse(effects);
  effects.effectOrigin = Vec3(0, 1, 0);
  effects.deathPuffLargePrefab = engine::Ref<SceneObject>(&puff);
  effects.deathWaveInfectedPrefab = engine::Ref<SceneObject>(&wave);
  enemy->SetActive(true);
  Frames(1);
  // Sent without a direction, as a death with no striker behind it; the effects must not depend on
  // one.
  effects.RecieveDeathEvent(std::nullopt, false, false, false);
  ASSERT_NE(effects.corpse.Get(), nullptr);
  // Compared with the preset itself, so a change of its colour does not break the test.
  EXPECT_EQ(effects.corpse.Get()->Get<SpriteFlash>()->flashColour, SpriteFlash::FindPreset("flashFocusHeal")->colour);
  ASSERT_EQ(Spawned(&puff).size(), 1u);
  EXPECT_EQ(Spawned(&puff).front()->Transform().Position(), Vec3(10, 1, 0));
  const std::vector<SceneObject*> waves = Made(wave);
  ASSERT_EQ(waves.size(), 1u) << "the wave is made, not pooled";
  EXPECT_EQ(waves.front()->Transform().Position(), Vec3(10, 1, 0));
  EXPECT_EQ(waves.front()->Transform().LocalScale(), Vec3(2, 2, 2));
  Frames(1);
  EXPECT_EQ(Heard(shake), 1);
  EXPECT_EQ(gm->timeSlowedCount, 1) << "the subclass keeps the kill freeze";
}

// Two kinds of reference point are told apart by mirroring the enemy. The burst and the wave add
// the offset to the position, 10 + 1 = 11, while the ghosts start from the mirrored local point,
// 10 - 1 = 9.
TEST_F(EnemyDeathEffectsTest, AnUninfectedDeathFlingsGhostsFromTheEnemysOwnPoint) {
  engine::Machine& shake = SeenWithShake("EnemyKillShake");
  SceneObject& point = Template("Uninfected Death Pt");
  SceneObject& ghost1 = Template("Slash Ghost 1", true);
  SceneObject& ghost2 = Template("Slash Ghost 2", true);
  SceneObject& white = Template("White Wave");
  // A scale other than 1 makes it visible that the wave is not resized.
  white.Transform().SetLocalScale(Vec3(3, 3, 1));
  auto& effects = Effects<EnemyDeathEffectsUninfected>();
  WithFlashingCorpse(effects);
  effects.doKillFreeze = false;
  effects.effectOrigin = Vec3(1, 0, 0);
  effects.uninfectedDeathPt = engine::Ref<SceneObject>(&point);
  effects.slashEffectGhost1 = engine::Ref<SceneObject>(&ghost1);
  effects.slashEffectGhost2 = engine::Ref<SceneObject>(&ghost2);
  effects.whiteWave = engine::Ref<SceneObject>(&white);
  enemy->Transform().SetLocalScale(Vec3(-1, 1, 1));  // facing the other way
  enemy->SetActive(true);
  Frames(1);
  effects.RecieveDeathEvent(std::nullopt, false, false, false);
  EXPECT_EQ(effects.corpse.Get()->Get<SpriteFlash>()->flashColour, SpriteFlash::FindPreset("flashFocusHeal")->colour);
  // The burst and the wave sit at the position plus the offset; the ghosts leave from the
  // offset read in the enemy's own (mirrored) frame.
  ASSERT_EQ(Spawned(&point).size(), 1u);
  EXPECT_EQ(Spawned(&point).front()->Transform().Position(), Vec3(11, 0, 0));
  const std::vector<SceneObject*> waves = Made(white);
  ASSERT_EQ(waves.size(), 1u);
  EXPECT_EQ(waves.front()->Transform().Position(), Vec3(11, 0, 0));
  EXPECT_EQ(waves.front()->Transform().LocalScale(), Vec3(3, 3, 1)) << "the white wave keeps its own scale";
  const std::vector<SceneObject*> first = Spawned(&ghost1);
  const std::vector<SceneObject*> second = Spawned(&ghost2);
  EXPECT_EQ(first.size(), 8u);
  // The number of second ghosts is random, so either count is accepted.
  EXPECT_TRUE(second.size() == 2u || second.size() == 3u) << second.size();
  for (const std::vector<SceneObject*>* group : {&first, &second}) {
    for (SceneObject* g : *group) {
      // Checked before the next frame is stepped, while the ghosts are still at their starting
      // point with their launch speed unchanged.
      EXPECT_EQ(g->Transform().Position(), Vec3(9, 0, 0));
      const float speed = g->Get<engine::Body2D>()->Velocity().Magnitude();
      // The speeds are random between 2 and 35; the small margin covers rounding in the vector
      // length.
      EXPECT_GE(speed, 2.0f - 1e-3f);
      EXPECT_LE(speed, 35.0f + 1e-3f);
    }
  }
  Frames(1);
  EXPECT_EQ(Heard(shake), 1);
}

// Prepares the enemy from graph actions in the order a scene needs: first the origins, then the
// corpse, which is placed at the spawn point already set. The death afterwards shows that the
// moved effect origin is used, since the puff appears 2 above the enemy.
TEST_F(EnemyDeathEffectsTest, TheSetUpActionsMoveTheOriginsAndMakeTheCorpse) {
  auto& effects = Effects();
  effects.doKillFreeze = false;
  SceneObject& corpseTemplate = CorpseTemplate();
  SceneObject& puff = Template("Death Puff Med");
  effects.deathPuffMedPrefab = engine::Ref<SceneObject>(&puff);
  effects.enemyDeathType = EnemyDeathTypes::Infected;
  SceneObject& holder = SceneObject::Create("Holder");
  // The machine sits on another object and names the enemy as its target, because the enemy is
  // inactive at this stage.
  engine::Machine& m = holder.AddComponent<engine::Machine>();
  engine::State& setUp = m.AddState("Set Up");
  auto& origin = setUp.Add<SetEffectOrigin>();
  origin.target = engine::OwnerObject::Given(enemy);
  origin.effectOrigin = engine::Vec3Param(Vec3(0, 2, 0));
  auto& spawnPoint = setUp.Add<SetCorpseSpawnPoint>();
  spawnPoint.target = engine::OwnerObject::Given(enemy);
  spawnPoint.spawnPoint = engine::Vec3Param(Vec3(0, -1, 0));
  m.SetStartState("Set Up");
  // The frame enters the start state, which performs both actions.
  Frames(1);
  EXPECT_EQ(effects.effectOrigin, Vec3(0, 2, 0));
  EXPECT_EQ(effects.corpseSpawnPoint, Vec3(0, -1, 0));

  // Made once the template is known, at the spawn point the action set; the pool is created too.
  effects.corpsePrefab = engine::Ref<SceneObject>(&corpseTemplate);
  PreSpawnCorpse preSpawn;
  // Comes before the target is assigned, as it would clear it again.
  preSpawn.Reset();
  preSpawn.target = engine::OwnerObject::Given(enemy);
  preSpawn.OnEnter();
  EXPECT_TRUE(preSpawn.finished);
  SceneObject* corpse = effects.corpse.Get();
  ASSERT_NE(corpse, nullptr);
  // The spawn point (0, -1, 0) is applied from the enemy at (10, 0, 0).
  EXPECT_EQ(corpse->Transform().Position(), Vec3(10, -1, 0));
  EXPECT_FALSE(corpse->OwnActive());
  enemy->SetActive(true);
  Frames(1);
  effects.RecieveDeathEvent(std::nullopt, false, false, false);
  ASSERT_EQ(Spawned(&puff).size(), 1u);
  EXPECT_EQ(Spawned(&puff).front()->Transform().Position(), Vec3(10, 2, 0));

  // Without death effects on the target the actions only finish.
  SetEffectOrigin stray;
  // The holder has a machine but no death effects. An action that failed to finish in that case
  // would keep its state waiting.
  stray.Reset();
  stray.target = engine::OwnerObject::Given(&holder);
  stray.effectOrigin = engine::Vec3Param(Vec3(5, 5, 5));
  stray.OnEnter();
  EXPECT_TRUE(stray.finished);
}

}  // namespace
