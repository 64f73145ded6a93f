/*
 * Drives damage dealers and receivers through a small physics world and checks what arrives at the
 * other end. A dealer or cloud is built as a box at the origin with targets overlapping it;
 * stepping frames lets contacts begin, after which hits land step by step and are counted by a
 * recording component and by a graph listening for the matching event. The extra-damage tests keep
 * the enemy inactive until it is fully set up, then follow two separate hit-point counts, the
 * health component's and the health graph's. Extra damage lands at most once a frame, so frames
 * are stepped between strikes that must both count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/DamageEffectTicker.h"
#include "combat/DamageEnemies.h"
#include "combat/DamageHero.h"
#include "combat/ExtraDamageable.h"
#include "combat/ExtraDamageableProxy.h"
#include "combat/HealthManager.h"
#include "combat/HitInstance.h"
#include "combat/IHitResponder.h"
#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/fsm/Machine.h"
#include "engine/physics/Shape2D.h"
#include "tests/world/PropTestKit.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// Keeps every hit record it is handed.
class HitNotes : public engine::Component, public IHitResponder {
 public:
  // Each record is stored as its own copy, in order of arrival, so front() is the first hit and
  // size() the number of hits.
  std::vector<HitInstance> hits;
  void Hit(HitInstance hitInstance) override { hits.push_back(hitInstance); }
};

class DamageEnemiesTest : public worldtest::PropTest {
 protected:
  // A dealer whose trigger covers (-2..2, -2..2).
  DamageEnemies& Dealer(int damage, bool trigger = true) {
    // A kinematic body is not pushed away by its contacts, so the area stays where the targets
    // were placed. Size 4 around the origin gives the reach of 2 on either side.
    SceneObject& o = Box("Spikes", Vec2(0, 0), Vec2(4, 4), 0, trigger, true, engine::BodyType2D::Kinematic);
    DamageEnemies& d = o.AddComponent<DamageEnemies>();
    d.damageDealt = damage;
    d.direction = 90.0f;
    d.magnitudeMult = 1.5f;
    d.attackType = AttackTypes::Acid;
    d.specialType = SpecialTypes::Acid;
    return d;
  }
  // A target inside the area that notes its hits and its "TAKE DAMAGE" events.
  SceneObject& Target(const std::string& name, int layer, const std::string& tag = "Untagged", Vec2 at = Vec2(0.5f, 0)) {
    // With the default position the box spans 0 to 1 in x, well inside the dealer's area, so
    // several targets can share that spot.
    SceneObject& o = Box(name, at, Vec2(1, 1), layer, false, true);
    o.tag = tag;
    o.AddComponent<HitNotes>();
    Listener(o, "TAKE DAMAGE");
    return o;
  }
  // The object must carry the recorder that Target adds; without one this would dereference null.
  static size_t Hits(const SceneObject& o) { return o.Get<HitNotes>()->hits.size(); }
  // Target gives its object a single machine, the listener, so the lookup by type finds the
  // counter.
  static int Told(const SceneObject& o) { return Heard(*o.Get<engine::Machine>()); }
};

// Puts one target per row into the same area and compares two counts for each. A row that is hit
// must have as many events as hit records, which ties both messages to the same act of damage. A
// filtered row must have neither.
TEST_F(DamageEnemiesTest, AreaHitsEnemiesEveryStepButNeverTheHeroCorpsesOrGeo) {
  DamageEnemies& dealer = Dealer(3);
  struct Case {
    const char* what;
    int layer;
    const char* tag;
    bool hit;
  };
  const Case cases[] = {
      {"an enemy", 11, "Untagged", true},     {"the hero", 9, "Untagged", false},  {"the hurt box", 20, "Untagged", false},
      {"a corpse", 26, "Untagged", false},    {"layer 31", 31, "Untagged", false}, {"geo", 16, "Geo", false},
      {"a breakable", 0, "Untagged", true},
  };
  // Kept parallel to the table: index i in one is index i in the other.
  std::vector<SceneObject*> targets;
  for (const Case& c : cases) targets.push_back(&Target(c.what, c.layer, c.tag));
  Frames(4);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    if (cases[i].hit) {
      // Four frames are stepped but three hits are enough, which leaves room for the step in which
      // the contact begins.
      EXPECT_GE(Hits(*targets[i]), 3u) << "one hit per physics step while inside";
      EXPECT_EQ(Told(*targets[i]), int(Hits(*targets[i])));
    } else {
      EXPECT_EQ(Hits(*targets[i]), 0u);
      EXPECT_EQ(Told(*targets[i]), 0);
    }
  }
  // The two are the enemy on layer 11 and the breakable on layer 0. The other five rows are turned
  // away before being listed, not skipped later at each step.
  EXPECT_EQ(dealer.enteredColliders.size(), 2u);
  // Row 0 must stay a row that is hit, or front() would be called on an empty list.
  const HitInstance& hit = targets[0]->Get<HitNotes>()->hits.front();
  EXPECT_EQ(hit.Source.Get(), &dealer.Object());
  EXPECT_EQ(hit.AttackType, AttackTypes::Acid);
  EXPECT_EQ(hit.DamageDealt, 3);
  EXPECT_FLOAT_EQ(hit.Direction, 90.0f);
  // The dealer helper does not set this flag, so the check pins the component's default. The same
  // goes for the plain multiplier of 1 below.
  EXPECT_TRUE(hit.IgnoreInvulnerable);
  EXPECT_FLOAT_EQ(hit.MagnitudeMultiplier, 1.5f);
  EXPECT_FLOAT_EQ(hit.Multiplier, 1.0f);
  EXPECT_EQ(hit.SpecialType, SpecialTypes::Acid);
  EXPECT_FALSE(hit.IsExtraDamage);
}

// Uses layer 9, which the trigger test shows being turned away, and this time expects hits. The
// layer filter therefore belongs to the trigger path alone.
TEST_F(DamageEnemiesTest, SolidContactDealsWithoutTheFilter) {
  Dealer(2, false);
  // A body of width 1 at 1.5 spans 1 to 2 in x, so it overlaps the edge of the dealer's box and a
  // contact begins.
  SceneObject& heroBody = Target("Hero", 9, "Untagged", Vec2(1.5f, 0));
  Frames(2);
  EXPECT_GE(Hits(heroBody), 1u);
  EXPECT_GE(Told(heroBody), 1);
}

TEST_F(DamageEnemiesTest, ColliderGoneInactiveIsDroppedWithoutAHit) {
  DamageEnemies& dealer = Dealer(1);
  SceneObject& enemy = Target("Enemy", 11);
  Frames(2);
  ASSERT_EQ(dealer.enteredColliders.size(), 1u);
  const size_t before = Hits(enemy);
  // Without an earlier hit, the unchanged count further down would prove nothing.
  ASSERT_GT(before, 0u);
  enemy.Get<engine::Shape2D>()->SetEnabled(false);
  // The step is called by hand so that the very next pass over the list is the one observed. That
  // pass has to notice the disabled shape, remove it and deal nothing for it.
  dealer.OnPhysicsStep();
  EXPECT_EQ(Hits(enemy), before);
  EXPECT_TRUE(dealer.enteredColliders.empty());
}

TEST_F(DamageEnemiesTest, ZeroDamageSendsNothing) {
  DamageEnemies& dealer = Dealer(0);
  SceneObject& enemy = Target("Enemy", 11);
  Frames(3);
  // Calls the dealing method directly as well, so the zero check is shown to hold there and not
  // just on the way through the contact list.
  dealer.DoDamage(&enemy);
  EXPECT_EQ(Hits(enemy), 0u);
  EXPECT_EQ(Told(enemy), 0);
}

// A dealer that kept its list while disabled could resume with targets that had left in the
// meantime.
TEST_F(DamageEnemiesTest, DisablingEmptiesTheList) {
  DamageEnemies& dealer = Dealer(1);
  Target("Enemy", 11);
  Frames(2);
  ASSERT_FALSE(dealer.enteredColliders.empty());
  dealer.SetEnabled(false);
  EXPECT_TRUE(dealer.enteredColliders.empty());
}

// Reset looks for a graph called damages_enemy on the same object and copies its variables by name
// into the fields. Some names hold spaces, such as "Ignore Invuln", and must match exactly. The
// two enum fields are stored as integers: attackType 2 becomes Spell and Special Type 1 becomes
// Acid.
TEST_F(DamageEnemiesTest, ResetCopiesTheGraphDefaults) {
  SceneObject& o = SceneObject::Create("Slash");
  ASSERT_TRUE(o.AddComponent<engine::Machine>().LoadFromJson(R"({"name": "damages_enemy", "variables": [
      {"type": "int", "name": "attackType", "value": 2}, {"type": "bool", "name": "circleDirection", "value": true},
      {"type": "int", "name": "damageDealt", "value": 7}, {"type": "float", "name": "direction", "value": 180.0},
      {"type": "bool", "name": "Ignore Invuln", "value": false}, {"type": "float", "name": "magnitudeMult", "value": 0.5},
      {"type": "bool", "name": "moveDirection", "value": true}, {"type": "int", "name": "Special Type", "value": 1}],
      "states": [{"name": "Idle"}]})"));
  DamageEnemies& d = o.AddComponent<DamageEnemies>();
  d.Reset();
  EXPECT_EQ(d.attackType, AttackTypes::Spell);
  EXPECT_TRUE(d.circleDirection);
  EXPECT_EQ(d.damageDealt, 7);
  EXPECT_FLOAT_EQ(d.direction, 180.0f);
  EXPECT_FALSE(d.ignoreInvuln);
  EXPECT_FLOAT_EQ(d.magnitudeMult, 0.5f);
  EXPECT_TRUE(d.moveDirection);
  EXPECT_EQ(d.specialType, SpecialTypes::Acid);
}

TEST_F(DamageEnemiesTest, DamageHeroKeepsItsFirstValueWhenResetOnEnable) {
  SceneObject& o = SceneObject::Create("Enemy");
  // The object is switched off before the component is added, so the first enabling already sees
  // damageDealt at 2 and can remember it.
  o.SetActive(false);
  DamageHero& harm = o.AddComponent<DamageHero>();
  harm.damageDealt = 2;
  harm.resetOnEnable = true;
  o.SetActive(true);
  harm.damageDealt = 0;  // as a death leaves it
  o.SetActive(false);
  o.SetActive(true);
  EXPECT_EQ(harm.damageDealt, 2);
  harm.damageDealt = 5;
  o.SetActive(false);
  o.SetActive(true);
  EXPECT_EQ(harm.damageDealt, 2) << "the first value, not the last";

  // With the flag off, the remembered 2 is left unused and the 5 survives being switched off and
  // on.
  harm.resetOnEnable = false;
  harm.damageDealt = 5;
  o.SetActive(false);
  o.SetActive(true);
  EXPECT_EQ(harm.damageDealt, 5);
}

// An enemy at (0.5, 0) with 20 hit points, its graph's "HP" and a receiver of extra damage.
class ExtraDamageTest : public worldtest::PropTest {
 protected:
  // The enemy is made inactive before its components are added, so tests can still change tags,
  // fields and components before Start wakes them together. The two hit-point counts start apart,
  // 20 on the component and 3 in the graph, so a mix-up between them would show.
  void SetUp() override {
    PropTest::SetUp();
    enemy = &Box("Enemy", Vec2(0.5f, 0), Vec2(1, 1), 11, false, true);
    enemy->SetActive(false);
    health = &enemy->AddComponent<HealthManager>();
    health->hp = 20;
    // Loaded before the kill listener is added, because Graph() takes the first machine on the
    // enemy.
    EXPECT_TRUE(enemy->AddComponent<engine::Machine>().LoadFromJson(R"({"name": "health_manager_enemy", "variables": [
        {"type": "bool", "name": "Invincible"}, {"type": "int", "name": "HP", "value": 3}],
        "states": [{"name": "Idle"}]})"));
    kill = &Listener(*enemy, "EXTRA KILL");
    extra = &enemy->AddComponent<ExtraDamageable>();
  }
  // The extra frame lets the woken components settle before a test strikes.
  void Start() {
    enemy->SetActive(true);
    Frames(1);
  }
  // The trigger reaches from -2 to 2 and so encloses the enemy, which spans 0 to 1 in x. The
  // interval is the time in seconds between ticks; 0 gives a tick every frame.
  DamageEffectTicker& Cloud(const std::string& name, float interval) {
    SceneObject& o = Box(name, Vec2(0, 0), Vec2(4, 4), 0, true, true, engine::BodyType2D::Kinematic);
    DamageEffectTicker& t = o.AddComponent<DamageEffectTicker>();
    t.damageInterval = interval;
    t.damageEvent = "SPORED";
    return t;
  }
  // Relies on the order of creation in SetUp. A machine added ahead of the health graph would be
  // returned in its place.
  engine::Machine& Graph() { return *engine::Machine::AllOn(*enemy)[0]; }

  SceneObject* enemy = nullptr;
  HealthManager* health = nullptr;
  ExtraDamageable* extra = nullptr;
  engine::Machine* kill = nullptr;
};

TEST_F(ExtraDamageTest, TwoCloudsLandOnceAFrame) {
  Start();
  Cloud("Cloud A", 0.0f);
  Cloud("Cloud B", 0.0f);
  Frames(1);  // contacts begin
  // Read after the contact frame, so the three frames that follow are full ones. Two clouds at one
  // point each would take 6 without the limit; 3 is expected.
  const int before = health->hp;
  Frames(3);
  EXPECT_EQ(health->hp, before - 3);
}

// The override row takes one point from the component for Dung2 instead of two. The graph's count
// ignores the override and falls by the full amount for the type.
TEST_F(ExtraDamageTest, DamageByKindAndOverride) {
  struct Case {
    ExtraDamageTypes type;
    bool override;
    int taken;
  };
  const Case cases[] = {{ExtraDamageTypes::Spore, false, 1},
                        {ExtraDamageTypes::Dung, false, 1},
                        {ExtraDamageTypes::Dung2, false, 2},
                        {ExtraDamageTypes::Dung2, true, 1}};
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.type));
    health->hp = 20;
    health->damageOverride = c.override;
    // Refilled to 10 for each row so that it cannot run out, which is why no kill event is
    // expected at the end.
    Graph().Variables().SetInt("HP", 10);
    extra->RecieveExtraDamage(c.type);
    // Opens a new frame for the next row; otherwise the once-a-frame limit would swallow its
    // damage.
    Frames(1);
    EXPECT_EQ(health->hp, 20 - c.taken);
    EXPECT_EQ(Graph().Variables().GetInt("HP"), 10 - ExtraDamageable::GetDamageOfType(c.type));
  }
  EXPECT_EQ(Heard(*kill), 0);
}

// The graph's count alone decides this event: it goes from 2 to 0 while the component still has
// plenty of its 20 points left.
TEST_F(ExtraDamageTest, GraphHitPointsRunningOutSendExtraKill) {
  Start();
  Graph().Variables().SetInt("HP", 2);
  extra->RecieveExtraDamage(ExtraDamageTypes::Dung2);
  EXPECT_EQ(Graph().Variables().GetInt("HP"), 0);
  EXPECT_EQ(Heard(*kill), 1);
}

// The limit is charged before armour is checked. Within one frame a refused tick blocks the next
// one even though the armour is gone by then, and a new frame lets damage through again, from 20
// to 19.
TEST_F(ExtraDamageTest, ArmourRefusalUsesUpTheFrame) {
  Start();
  health->invincible = true;
  extra->RecieveExtraDamage(ExtraDamageTypes::Spore);
  EXPECT_EQ(health->hp, 20);
  health->invincible = false;
  extra->RecieveExtraDamage(ExtraDamageTypes::Spore);
  EXPECT_EQ(health->hp, 20) << "the refused tick already used this frame";
  Frames(1);
  extra->RecieveExtraDamage(ExtraDamageTypes::Spore);
  EXPECT_EQ(health->hp, 19);

  // Needed so that the refusal below comes from the graph's Invincible variable and not from the
  // tick already landed in this frame.
  Frames(1);
  Graph().Variables().SetBool("Invincible", true);
  extra->RecieveExtraDamage(ExtraDamageTypes::Spore);
  EXPECT_EQ(health->hp, 19) << "the graph's armour";
}

// Both kinds of armour are raised, the component's flag and the graph's variable, and the tag
// overrides the two together.
TEST_F(ExtraDamageTest, SpellVulnerableIgnoresArmour) {
  enemy->tag = "Spell Vulnerable";
  Start();
  health->invincible = true;
  Graph().Variables().SetBool("Invincible", true);
  extra->RecieveExtraDamage(ExtraDamageTypes::Spore);
  EXPECT_EQ(health->hp, 19);
}

TEST_F(ExtraDamageTest, ProxyForwardsOnlyWhenSet) {
  Start();
  SceneObject& child = SceneObject::Create("Leg");
  ExtraDamageableProxy& proxy = child.AddComponent<ExtraDamageableProxy>();
  // With no target set the call must do nothing. It shares a frame with the forwarded call below,
  // so had it reached the receiver, the second strike would have been refused.
  proxy.RecieveExtraDamage(ExtraDamageTypes::Spore);
  EXPECT_EQ(health->hp, 20);
  proxy.passTo = engine::Ref<ExtraDamageable>(extra);
  proxy.RecieveExtraDamage(ExtraDamageTypes::Dung2);
  EXPECT_EQ(health->hp, 18);
}

// The interval is a quarter of the 0.02 s frame, yet one tick is the most a frame gives. Each tick
// pays for one interval, so three frames leave 0.06 - 0.015 = 0.045 on the timer.
TEST_F(ExtraDamageTest, ShortIntervalTicksOncePerFrameAndKeepsTheSurplus) {
  Start();
  engine::Machine& heard = Listener(*enemy, "SPORED", "Extra Damage");
  DamageEffectTicker& cloud = Cloud("Cloud", 0.005f);
  Frames(1);  // contact begins; timer 0.02 ticks once
  const int ticks = Heard(heard);
  Frames(2);
  EXPECT_EQ(Heard(heard), ticks + 2);
  EXPECT_GT(cloud.timer, 0.04f) << "the surplus piles up";
  // The enemy is still inside and the timer holds more than enough for a tick, so silence
  // afterwards shows that the list is what ticks depend on.
  cloud.EmptyDamageList();
  Frames(1);
  EXPECT_EQ(Heard(heard), ticks + 2);
}

TEST_F(ExtraDamageTest, DestroyedEntriesAndDuplicatesAreSafe) {
  Start();
  DamageEffectTicker& cloud = Cloud("Cloud", 0.0f);
  Frames(1);
  SceneObject& gone = SceneObject::Create("Gone");
  // Entered by hand with no contact behind it, so no exit will take it out again. The ticker has
  // to cope with an entry whose object is gone and still reach the real enemy.
  cloud.enemyList.emplace_back(&gone);
  engine::DestroyNow(gone);
  Frames(2);
  EXPECT_LT(health->hp, 20);
}

// State A leaves its fields unset and state B fills them in. The unset amount keeps 2 and the
// default type costs one point, from 20 to 19; then the amount becomes 0 and type 2 costs two
// more, down to 17.
TEST_F(ExtraDamageTest, GraphActionsReachTheirComponents) {
  DamageHero& harm = enemy->AddComponent<DamageHero>();
  harm.damageDealt = 2;
  Start();
  engine::Machine& m = enemy->AddComponent<engine::Machine>();
  ASSERT_TRUE(m.LoadFromJson(R"({"name": "Steer", "startState": "A", "states": [
      {"name": "A", "actions": [{"type": "SetDamageHeroAmount", "fields": {"damageDealt": {"none": true}}},
        {"type": "SendExtraDamage", "fields": {}}], "transitions": [{"event": "NEXT", "to": "B"}]},
      {"name": "B", "actions": [{"type": "SetDamageHeroAmount", "fields": {"damageDealt": 0}},
        {"type": "SendExtraDamage", "fields": {"extraDamageType": 2}}]}]})"))
      << testing::PrintToString(log.Texts());
  Frames(1);
  EXPECT_EQ(harm.damageDealt, 2) << "an unset amount leaves it";
  EXPECT_EQ(health->hp, 19) << "spores by default";
  m.SendEvent("NEXT");
  EXPECT_EQ(harm.damageDealt, 0);
  EXPECT_EQ(health->hp, 17);
}

}  // namespace
