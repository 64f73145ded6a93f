// The damage actions: what counts as a damaging touch, what is stored, and the hit a machine
// deals.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/contacts/ReceivedDamage.h"
#include "actions/contacts/ReceivedDamageStay.h"
#include "actions/contacts/TakeDamage.h"
#include "combat/HitInstance.h"
#include "combat/IHitResponder.h"
#include "engine/core/Component.h"
#include "engine/core/Destroy.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "tests/actions/ContactActionsKit.h"

namespace {

using actionstest::Notes;
using engine::SceneObject;
using engine::Vec2;

// Builds the two parties of a touch: Dealer makes the "Mover" that arrives and Owner the "Enemy_1"
// that listens. Clear finds them again by those two names, so they must stay in step with it.
class DamageActionsTest : public actionstest::ContactActionsTest {
 protected:
  // A kinematic trigger at 10 units/s from x = -3.1 through a static 1 x 1 box at the origin
  // (the owner): they overlap from the 11th frame through the 20th. The mover carries a
  // machine "Damager" with "damageDealt" when `damage` is given.
  SceneObject& Dealer(const std::string& tag, const int* damage, const std::string& machine = "Damager") {
    // At 0.2 per step the centre is at -1.1 after 10 steps and -0.9 after 11. Two boxes of width 1
    // overlap once their centres are less than 1 apart, so the touch begins on step 11; it ends
    // after step 20, between 0.9 and 1.1. The odd tenth keeps the edges from meeting exactly on a
    // step.
    SceneObject& mover = Box("Mover", Vec2(-3.1f, 0), Vec2(1, 1), 0, true, true, engine::BodyType2D::Kinematic);
    mover.tag = tag;
    mover.Get<engine::Body2D>()->SetVelocity(Vec2(10, 0));
    // A null pointer means no machine at all, which is a different case from a machine whose
    // "damageDealt" is 0.
    if (damage != nullptr) {
      engine::Machine& m = MachineOn(mover);
      m.SetName(machine);
      m.Variables().Add("damageDealt", engine::VarType::Int);
      m.Variables().SetInt("damageDealt", *damage);
      m.AddState("Idle");
    }
    return mover;
  }
  SceneObject& Owner() { return Box("Enemy_1", Vec2(0, 0), Vec2(1, 1)); }
  // Has to run before a row builds its objects: a pair left from the row before could touch the
  // new one, and its noted events would be counted again.
  void Clear() {
    Notes().clear();
    for (const char* name : {"Mover", "Enemy_1"}) {
      // On the first row neither name exists yet, so the lookup can give null. One object per name
      // is removed, which matches the one that Dealer and Owner each create.
      if (SceneObject* o = engine::World::FindByName(name)) engine::DestroyNow(*o);
    }
  }
};

TEST_F(DamageActionsTest, ReceivedDamageSendsOnlyForADealerAboveZero) {
  const int zero = 0, three = 3;
  struct Row {
    const char* name;
    std::string tag;
    const int* damage;
    std::string machine;
    bool ignoreAcid, ignoreWater;
    bool stored, sends;
  };
  // The two outcomes are separate: a touch that passes the tag checks is stored, but the event
  // also needs a machine of the wanted name with damage above zero. The last row shows that
  // ignoreWater leaves "Acid" alone.
  const Row rows[] = {
      {"damage 3", "Enemy", &three, "Damager", false, false, true, true},
      {"damage 0 stores only", "Enemy", &zero, "Damager", false, false, true, false},
      {"no machine stores only", "Enemy", nullptr, "Damager", false, false, true, false},
      {"machine of another name", "Enemy", &three, "Other", false, false, true, false},
      {"acid kept", "Acid", &three, "Damager", false, false, true, true},
      {"acid ignored", "Acid", &three, "Damager", true, false, false, false},
      {"water ignored", "Water Surface", &three, "Damager", false, true, false, false},
      {"water ignored, acid tag", "Acid", &three, "Damager", false, true, true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Clear();
    SceneObject& mover = Dealer(row.tag, row.damage, row.machine);
    auto& a = Listening<ReceivedDamage>(Owner(), {"DAMAGED"});
    a.sendEvent = engine::EventRef("DAMAGED");
    a.fsmName = engine::StringParam(std::string("Damager"));
    // Given as a plain empty reference, not bound to a variable, so that the stored object can be
    // read straight back from the parameter.
    a.storeGameObject = engine::ObjectParam(engine::Ref<SceneObject>());
    a.ignoreAcid = engine::BoolParam(row.ignoreAcid);
    a.ignoreWater = engine::BoolParam(row.ignoreWater);
    // Stops on the first frame of overlap. ReceivedDamage sends again on each frame the trigger
    // stays, so one frame more would make the expected single event two.
    Frames(11);
    EXPECT_EQ(a.storeGameObject.Get(), row.stored ? &mover : nullptr);
    EXPECT_EQ(Notes().size(), row.sends ? 1u : 0u);
  }
}

// ReceivedDamage listens to trigger stays as well and keeps sending; ReceivedDamageStay sends on
// the first touch only, while the dealer stays in contact.
TEST_F(DamageActionsTest, ReceivedDamageStayIsSilentWhileTheContactStays) {
  const int three = 3;
  Dealer("Enemy", &three);
  auto& stay = Listening<ReceivedDamageStay>(Owner(), {"DAMAGED"});
  stay.sendEvent = engine::EventRef("DAMAGED");
  stay.fsmName = engine::StringParam(std::string("Damager"));
  stay.ignoreAcid = engine::BoolParam(false);
  const int start = Frame();
  // Twenty frames end on the last frame of overlap, so nine frames of staying contact follow the
  // first touch without another event.
  Frames(20);
  EXPECT_EQ(FramesOf("DAMAGED", start), std::vector<int>{11});

  Clear();
  Dealer("Enemy", &three);
  auto& plain = Listening<ReceivedDamage>(Owner(), {"DAMAGED"});
  plain.sendEvent = engine::EventRef("DAMAGED");
  plain.fsmName = engine::StringParam(std::string("Damager"));
  plain.ignoreAcid = engine::BoolParam(false);
  plain.ignoreWater = engine::BoolParam(false);
  const int again = Frame();
  Frames(20);
  // One event for each frame of overlap: the touch itself on 11 and the stays from 12 to 20.
  EXPECT_EQ(FramesOf("DAMAGED", again), (std::vector<int>{11, 12, 13, 14, 15, 16, 17, 18, 19, 20}));
}

// ReceivedDamageStay counts a machine of that name whatever its "damageDealt", and skips acid.
TEST_F(DamageActionsTest, ReceivedDamageStayNeedsOnlyTheNamedMachine) {
  const int zero = 0;
  struct Row {
    const char* name;
    std::string tag;
    const int* damage;
    bool ignoreAcid;
    bool stored, sends;
  };
  // The first row is where the two actions part: for a dealer of damage 0 ReceivedDamage stores
  // the object but sends nothing, while this one sends.
  const Row rows[] = {
      {"damage 0 counts", "Enemy", &zero, false, true, true},
      {"no machine stores only", "Enemy", nullptr, false, true, false},
      {"acid ignored", "Acid", &zero, true, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Clear();
    SceneObject& mover = Dealer(row.tag, row.damage);
    auto& a = Listening<ReceivedDamageStay>(Owner(), {"DAMAGED"});
    a.sendEvent = engine::EventRef("DAMAGED");
    a.fsmName = engine::StringParam(std::string("Damager"));
    a.storeGameObject = engine::ObjectParam(engine::Ref<SceneObject>());
    a.ignoreAcid = engine::BoolParam(row.ignoreAcid);
    Frames(11);
    EXPECT_EQ(a.storeGameObject.Get(), row.stored ? &mover : nullptr);
    EXPECT_EQ(Notes().size(), row.sends ? 1u : 0u);
  }
}

// A solid touch counts too (the collision-enter list).
TEST_F(DamageActionsTest, ACollisionWithADealerCounts) {
  const int three = 3;
  SceneObject& owner = Box("Enemy_1", Vec2(0, 0), Vec2(1, 1), 0, false, true);
  SceneObject& dealer = Box("Mover", Vec2(-2, 0), Vec2(1, 1), 0, false, true);
  dealer.Get<engine::Body2D>()->SetVelocity(Vec2(3, 0));
  engine::Machine& m = MachineOn(dealer);
  m.SetName("Damager");
  m.Variables().Add("damageDealt", engine::VarType::Int);
  m.Variables().SetInt("damageDealt", three);
  m.AddState("Idle");
  auto& a = Listening<ReceivedDamage>(owner, {"DAMAGED"});
  a.sendEvent = engine::EventRef("DAMAGED");
  a.fsmName = engine::StringParam(std::string("Damager"));
  a.storeGameObject = engine::ObjectParam(engine::Ref<SceneObject>());
  a.ignoreAcid = engine::BoolParam(false);
  a.ignoreWater = engine::BoolParam(false);
  // The facing edges start 1 unit apart, at -1.5 and -0.5. At 3 units/s, or 0.06 per step, the gap
  // closes on about the 17th step; the frames left over show that no second event follows.
  Frames(40);
  EXPECT_EQ(Notes().size(), 1u);
  EXPECT_EQ(a.storeGameObject.Get(), &dealer);
}

// ErrorCheck is called straight on the actions and no frame runs, so the answer depends on the
// owner alone. Having a machine does not satisfy it.
TEST_F(DamageActionsTest, ErrorCheckWantsABodyOrACollider) {
  SceneObject& bare = SceneObject::Create("Prop_A");
  engine::State& s = MachineOn(bare).AddState("Idle");
  engine::Action& received = s.Add<ReceivedDamage>();
  engine::Action& stay = s.Add<ReceivedDamageStay>();
  EXPECT_EQ(received.ErrorCheck(), "Owner requires a RigidBody2D or Collider2D!\n");
  EXPECT_EQ(stay.ErrorCheck(), "Owner requires a RigidBody2D or Collider2D!\n");
}

// Keeps every hit it is offered.
class HitLog final : public engine::Component, public IHitResponder {
 public:
  // In order of arrival. Each entry is a copy, so a test can read the record after the action has
  // finished.
  std::vector<HitInstance> hits;
  void Hit(HitInstance damageInstance) override { hits.push_back(damageInstance); }
};

class TakeDamageTest : public actionstest::ContactActionsTest {};

// A new action deals the all-default hit with a multiplier of exactly 1, from its owner.
TEST_F(TakeDamageTest, MultiplierNoneGivesExactlyOne) {
  SceneObject& target = SceneObject::Create("Enemy_1");
  HitLog& log = target.AddComponent<HitLog>();
  SceneObject& owner = SceneObject::Create("Hazard_A");
  auto& take = MachineOn(owner).AddState("Hit").Add<TakeDamage>();
  take.Target = engine::ObjectParam(engine::Ref<SceneObject>(&target));
  Frames(1);
  ASSERT_EQ(log.hits.size(), 1u);
  const HitInstance& hit = log.hits[0];
  // The two multipliers differ when left unset: this one becomes 1, while MagnitudeMultiplier
  // stays 0.
  EXPECT_EQ(hit.Multiplier, 1.0f);
  EXPECT_EQ(hit.Source.Get(), &owner);
  EXPECT_EQ(hit.AttackType, AttackTypes::Nail);
  EXPECT_EQ(hit.DamageDealt, 0);
  EXPECT_EQ(hit.MagnitudeMultiplier, 0.0f);
  EXPECT_EQ(hit.SpecialType, SpecialTypes::None);
  EXPECT_FALSE(hit.IsExtraDamage);
  EXPECT_TRUE(take.finished);
}

// Given values fill the record; the hit reaches the target and two ancestors, not a third.
TEST_F(TakeDamageTest, GivenValuesReachThreeLevels) {
  SceneObject& top = SceneObject::Create("Room_A");
  SceneObject& grand = SceneObject::Create("Group_A");
  SceneObject& parent = SceneObject::Create("Enemy_1");
  SceneObject& target = SceneObject::Create("Hurtbox_A");
  grand.Transform().SetParent(&top.Transform());
  parent.Transform().SetParent(&grand.Transform());
  target.Transform().SetParent(&parent.Transform());
  std::vector<HitLog*> logs;
  // The order fixes the indexes: 0 is the target, 1 its parent, 2 the grandparent and 3 the root.
  // The loop below covers 0 to 2, and logs[3] is the one that must stay empty.
  for (SceneObject* o : {&target, &parent, &grand, &top}) logs.push_back(&o->AddComponent<HitLog>());
  SceneObject& owner = SceneObject::Create("Hazard_A");
  auto& take = MachineOn(owner).AddState("Hit").Add<TakeDamage>();
  take.Target = engine::ObjectParam(engine::Ref<SceneObject>(&target));
  // Attack and special types are given as numbers: 3 must arrive as AttackTypes::Acid and 1,
  // further down, as SpecialTypes::Acid. Renumbering either enum would change what such data
  // means.
  take.AttackType = engine::IntParam(3);
  take.CircleDirection = engine::BoolParam(true);
  take.DamageDealt = engine::IntParam(21);
  take.Direction = engine::FloatParam(90.0f);
  take.IgnoreInvulnerable = engine::BoolParam(true);
  take.MagnitudeMultiplier = engine::FloatParam(1.5f);
  take.MoveAngle = engine::FloatParam(45.0f);
  take.MoveDirection = engine::BoolParam(true);
  take.Multiplier = engine::FloatParam(2.0f);
  take.SpecialType = engine::IntParam(1);
  Frames(1);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(logs[size_t(i)]->hits.size(), 1u);
    const HitInstance& hit = logs[size_t(i)]->hits[0];
    EXPECT_EQ(hit.AttackType, AttackTypes::Acid);
    EXPECT_TRUE(hit.CircleDirection);
    EXPECT_EQ(hit.DamageDealt, 21);
    EXPECT_EQ(hit.Direction, 90.0f);
    EXPECT_TRUE(hit.IgnoreInvulnerable);
    EXPECT_EQ(hit.MagnitudeMultiplier, 1.5f);
    EXPECT_EQ(hit.MoveAngle, 45.0f);
    EXPECT_TRUE(hit.MoveDirection);
    EXPECT_EQ(hit.Multiplier, 2.0f);
    EXPECT_EQ(hit.SpecialType, SpecialTypes::Acid);
  }
  EXPECT_TRUE(logs[3]->hits.empty());
}

// Target is left as constructed. The owner has a log of its own, so the test would notice a hit
// that fell back on the owner as well as one that reached the bystander.
TEST_F(TakeDamageTest, AnEmptyTargetDeliversNothingAndFinishes) {
  SceneObject& bystander = SceneObject::Create("Enemy_1");
  HitLog& log = bystander.AddComponent<HitLog>();
  SceneObject& owner = SceneObject::Create("Hazard_A");
  owner.AddComponent<HitLog>();
  auto& take = MachineOn(owner).AddState("Hit").Add<TakeDamage>();
  Frames(1);
  EXPECT_TRUE(take.finished);
  EXPECT_TRUE(log.hits.empty());
  EXPECT_TRUE(owner.Get<HitLog>()->hits.empty());
}

}  // namespace
