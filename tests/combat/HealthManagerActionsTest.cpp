/*
 * Drives the health manager's graph actions the way a level graph would: Run builds a one-state
 * machine from JSON text, lets a frame pass so that the state's action fires, and hands the
 * machine back so that its variables can be read. Effects are then read from the enemy's health
 * manager, which the fixture makes anew for each test. Inside a test, successive Run calls add
 * further machines that act on that same enemy, so a test must put back whatever an earlier call
 * changed.
 */
#include "combat/HealthManagerActions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "combat/HealthManager.h"
#include "combat/IHitEffectReciever.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/fsm/Machine.h"
#include "persistence/PlayerData.h"
#include "tests/world/PropTestKit.h"

namespace {

using engine::SceneObject;

// Counts the hit effects it plays, each at most once per frame as the real ones do.
class EffectNotes : public engine::Component, public IHitEffectReciever {
 public:
  int played = 0;
  float lastDirection = 0.0f;
  bool playedThisFrame = false;
  // The first call in a frame wins and its direction is kept. Later calls are dropped until
  // OnLateFrame clears the flag, so lastDirection tells which of several calls got through.
  void RecieveHitEffect(float attackDirection) override {
    if (playedThisFrame) return;
    playedThisFrame = true;
    ++played;
    lastDirection = attackDirection;
  }
  void OnLateFrame() override { playedThisFrame = false; }
};

// Enemy_1 with 10 hit points; a graph on a separate "Brain" object steers it as its target.
class HealthManagerActionsTest : public worldtest::PropTest {
 protected:
  void SetUp() override {
    PropTest::SetUp();
    PlayerData::instance(nullptr);
    enemy = &SceneObject::Create("Enemy_1");
    health = &enemy->AddComponent<HealthManager>();
    // Ten hit points and side 3 are the baselines that the rows with a "none" field expect to find
    // untouched.
    health->hp = 10;
    health->invincibleFromDirection = 3;
    Frames(1);
  }
  void TearDown() override {
    PlayerData::instance(nullptr);
    PropTest::TearDown();
  }
  // Runs one state holding `action` (type and fields) aimed at the enemy, from a machine with
  // the int "i", bool "b" and object "o" variables.
  engine::Machine& Run(const std::string& type, const std::string& fields, SceneObject* owner = nullptr) {
    // With an owner, the machine sits on that object and the target field is left out, so the
    // action works on the machine's own object. Without one, a new "Brain" object carries the
    // machine and the target is read from the "enemy" variable.
    SceneObject& o = owner != nullptr ? *owner : SceneObject::Create("Brain");
    engine::Machine& m = o.AddComponent<engine::Machine>();
    const std::string target = owner != nullptr ? "" : R"("target": {"option": 1, "gameObject": {"var": "enemy"}})";
    // The comma goes in only when both parts have text. SendHealthManagerDeathEvent passes no
    // fields, and a trailing comma after its target would spoil the JSON.
    const std::string all = target.empty() ? fields : (fields.empty() ? target : target + ", " + fields);
    // "i" starts at -7, a value no reader test expects to be stored, so a variable that was not
    // written can be told from one that was. "o" is declared but left unset, and the rows that
    // need a null object read it.
    EXPECT_TRUE(m.LoadFromJson(R"({"name": "Steer", "startState": "Go", "variables": [
        {"type": "gameObject", "name": "enemy"}, {"type": "gameObject", "name": "o"},
        {"type": "int", "name": "i", "value": -7}, {"type": "bool", "name": "b"}],
        "states": [{"name": "Go", "actions": [{"type": ")" + type + R"(", "fields": {)" + all + "}}]}]}"))
        << testing::PrintToString(log.Texts());
    // The variable exists only once the text is loaded, and it must hold the enemy before the
    // frame below, in which the action resolves its target.
    m.Variables().SetGameObject("enemy", enemy);
    Frames(1);
    return m;
  }

  SceneObject* enemy = nullptr;
  HealthManager* health = nullptr;
};

TEST_F(HealthManagerActionsTest, FieldsSetAndNone) {
  // `before` arranges the health manager after the common reset, and `check` reads it once the
  // action has run.
  struct Case {
    const char* what;
    const char* type;
    const char* fields;
    std::function<void(HealthManager&)> before;
    std::function<void(const HealthManager&)> check;
  };
  const auto none = [](HealthManager&) {};
  // Amounts start from 10 hit points. Adding 2147483647 would overflow and is held at that limit;
  // subtracting it stops at -50. Subtracting "i" gives 10 - (-7) = 17, and under the damage
  // override a loss of 6 counts as 1, leaving 9.
  const Case cases[] = {
      {"SetHP set", "SetHP", R"("hp": 4)", none, [](const HealthManager& h) { EXPECT_EQ(h.hp, 4); }},
      {"SetHP none", "SetHP", R"("hp": {"none": true})", none, [](const HealthManager& h) { EXPECT_EQ(h.hp, 10); }},
      {"AddHP past any cap", "AddHP", R"("amount": 995)", none, [](const HealthManager& h) { EXPECT_EQ(h.hp, 1005); }},
      {"AddHP near the int limit stays put", "AddHP", R"("amount": 2147483647)", none,
       [](const HealthManager& h) { EXPECT_EQ(h.hp, 2147483647); }},
      {"AddHP on the dead", "AddHP", R"("amount": 5)", [](HealthManager& h) { h.isDead = true; },
       [](const HealthManager& h) {
         EXPECT_EQ(h.hp, 15);
         EXPECT_TRUE(h.isDead);
       }},
      {"SubtractHP without death", "SubtractHP", R"("amount": 12)", none,
       [](const HealthManager& h) {
         // 10 - 12 = -2: the action only changes the number, and falling below zero does not by
         // itself mark the enemy dead.
         EXPECT_EQ(h.hp, -2);
         EXPECT_FALSE(h.isDead);
       }},
      {"SubtractHP floors at -50", "SubtractHP", R"("amount": 2147483647)", none,
       [](const HealthManager& h) { EXPECT_EQ(h.hp, -50); }},
      {"SubtractHP a negative amount", "SubtractHP", R"("amount": {"var": "i"})", none,
       [](const HealthManager& h) { EXPECT_EQ(h.hp, 17); }},
      {"SubtractHP under the override", "SubtractHP", R"("amount": 6)", [](HealthManager& h) { h.damageOverride = true; },
       [](const HealthManager& h) { EXPECT_EQ(h.hp, 9); }},
      {"SubtractHP none", "SubtractHP", R"("amount": {"none": true})", none,
       [](const HealthManager& h) { EXPECT_EQ(h.hp, 10); }},
      {"SetInvincible only the flag", "SetInvincible", R"("Invincible": true, "InvincibleFromDirection": {"none": true})",
       none,
       [](const HealthManager& h) {
         EXPECT_TRUE(h.invincible);
         EXPECT_EQ(h.invincibleFromDirection, 3);
       }},
      {"SetInvincible only the side", "SetInvincible", R"("Invincible": {"none": true}, "InvincibleFromDirection": 1)",
       none,
       [](const HealthManager& h) {
         EXPECT_FALSE(h.invincible);
         EXPECT_EQ(h.invincibleFromDirection, 1);
       }},
      {"SetSpecialDeath", "SetSpecialDeath", R"("hasSpecialDeath": true)", none,
       [](const HealthManager& h) { EXPECT_TRUE(h.hasSpecialDeath); }},
      {"SetSpecialDeath none", "SetSpecialDeath", R"("hasSpecialDeath": {"none": true})",
       [](HealthManager& h) { h.hasSpecialDeath = true; }, [](const HealthManager& h) { EXPECT_TRUE(h.hasSpecialDeath); }},
      {"SetIsDead", "SetIsDead", R"("setValue": true)", none, [](const HealthManager& h) { EXPECT_TRUE(h.isDead); }},
      {"SetGeoDrop in part", "SetGeoDrop", R"("smallGeo": 3, "mediumGeo": {"none": true}, "largeGeo": 1)",
       [](HealthManager& h) { h.mediumGeoDrops = 2; },
       [](const HealthManager& h) {
         EXPECT_EQ(h.smallGeoDrops, 3);
         // The 2 was put there by `before`; a "none" field leaves it alone while its neighbours
         // are written.
         EXPECT_EQ(h.mediumGeoDrops, 2);
         EXPECT_EQ(h.largeGeoDrops, 1);
       }},
      {"PreventInvincibleEffect", "PreventInvincibleEffect", R"("preventEffect": true)", none,
       [](const HealthManager& h) { EXPECT_TRUE(h.preventInvincibleEffect); }},
      {"SetHealthManagerReset", "SetHealthManagerReset", R"("reset": true)", none,
       [](const HealthManager& h) { EXPECT_TRUE(h.deathReset); }},
      {"SetDamageOverride", "SetDamageOverride", R"("damageOverride": true)", none,
       [](const HealthManager& h) { EXPECT_TRUE(h.damageOverride); }},
      {"SetBattleScene clears", "SetBattleScene", R"("battleScene": {"var": "o"})",
       [](HealthManager& h) { h.battleScene = engine::Ref<SceneObject>(&h.Object()); },
       [](const HealthManager& h) { EXPECT_EQ(h.battleScene.Get(), nullptr); }},
      {"SetSendKilledToObject ignores null", "SetSendKilledToObject", R"("killedObject": {"var": "o"})",
       [](HealthManager& h) { h.sendKilledTo = engine::Ref<SceneObject>(&h.Object()); },
       [](const HealthManager& h) { EXPECT_EQ(h.sendKilledTo.Get(), &h.Object()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The rows share one enemy, so these five fields go back to their baselines first. The row
    // that sets only the side expects invincible to be false right after a row that turned it on.
    // Other fields carry over, so a row that depends on one must set it in `before`.
    health->hp = 10;
    health->isDead = false;
    health->invincible = false;
    health->invincibleFromDirection = 3;
    health->damageOverride = false;
    c.before(*health);
    Run(c.type, c.fields);
    c.check(*health);
  }
}

TEST_F(HealthManagerActionsTest, ReadersStoreIntoTheirVariables) {
  health->hp = 6;
  EXPECT_EQ(Run("GetHP", R"("storeValue": {"var": "i"})").Variables().GetInt("i"), 6);
  // This call has a machine of its own, so "i" is back at -7 and stays there when the action has
  // nowhere to store.
  EXPECT_EQ(Run("GetHP", R"("storeValue": {"none": true})").Variables().GetInt("i"), -7);
  health->isDead = true;
  EXPECT_TRUE(Run("GetIsDead", R"("storeValue": {"var": "b"})").Variables().GetBool("b"));
  health->invincible = true;
  EXPECT_TRUE(Run("CheckInvincibility", R"("storeValue": {"var": "b"})").Variables().GetBool("b"));

  engine::Machine& every = Run("GetHPEveryFrame", R"("storeValue": {"var": "i"})");
  EXPECT_EQ(every.Variables().GetInt("i"), 6);
  // The value changes after the first store. Only an action that is still running in the next
  // frame can bring the 2 into the variable.
  health->hp = 2;
  Frames(1);
  EXPECT_EQ(every.Variables().GetInt("i"), 2) << "keeps storing";
}

TEST_F(HealthManagerActionsTest, ActionsWithoutAHealthManagerJustFinish) {
  SceneObject& plain = SceneObject::Create("Rock");
  // The machine sits on the rock, which has no health manager. The enemy's 10 hit points show that
  // the action did not reach out to another object.
  engine::Machine& m = Run("SetHP", R"("hp": 1)", &plain);
  EXPECT_EQ(health->hp, 10);
  EXPECT_EQ(m.ActiveStateName(), "Go");
  // The repeating action has no value to read either; the test only asks that it gets through two
  // more frames.
  Run("GetHPEveryFrame", R"("storeValue": {"var": "i"})", &plain);
  Frames(2);
}

TEST_F(HealthManagerActionsTest, InstaDeathKillsOnceAndOnlyTheLiving) {
  engine::Machine& zero = Listener(*enemy, "ZERO HP");
  health->hasSpecialDeath = true;
  Run("InstaDeath", R"("direction": -90.0)");
  EXPECT_FALSE(health->isDead) << "a special death leaves dying to the graph";
  EXPECT_EQ(Heard(zero), 1);

  // The first InstaDeath left the enemy alive, so clearing the flag is enough for the same action
  // to kill it now.
  health->hasSpecialDeath = false;
  Run("InstaDeath", R"("direction": -90.0)");
  EXPECT_TRUE(health->isDead);
  // The count is taken after the kill, so the last check depends only on what a further InstaDeath
  // adds.
  const int heard = Heard(zero);
  Run("InstaDeath", R"("direction": 10.0)");
  EXPECT_EQ(Heard(zero), heard) << "already dead";
}

TEST_F(HealthManagerActionsTest, DeathEventReachesSubscribers) {
  int raised = 0;
  health->OnDeath.Add([&raised] { ++raised; });
  Run("SendHealthManagerDeathEvent", "");
  EXPECT_EQ(raised, 1);
  // The action raises the event alone; the enemy goes on living.
  EXPECT_FALSE(health->isDead);
}

TEST_F(HealthManagerActionsTest, PlayHitEffectsPlaysEveryReceiverOncePerFrame) {
  SceneObject& bug = SceneObject::Create("Bug");
  EffectNotes& a = bug.AddComponent<EffectNotes>();
  EffectNotes& b = bug.AddComponent<EffectNotes>();
  // Run holds one action per state, so this machine is written by hand. Both actions fire in the
  // same frame without a target and reach the two receivers on the bug. The second, with direction
  // 0, meets the once-per-frame guard, which leaves 180 as the recorded direction.
  engine::Machine& m = bug.AddComponent<engine::Machine>();
  ASSERT_TRUE(m.LoadFromJson(R"({"name": "Fx", "startState": "Go", "states": [{"name": "Go", "actions": [
      {"type": "PlayHitEffects", "fields": {"attackDirection": 180.0}},
      {"type": "PlayHitEffects", "fields": {"attackDirection": 0.0}}]}]})"));
  Frames(1);
  EXPECT_EQ(a.played, 1);
  EXPECT_EQ(b.played, 1);
  EXPECT_FLOAT_EQ(a.lastDirection, 180.0f);
}

}  // namespace
