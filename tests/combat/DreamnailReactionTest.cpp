/*
 * Strikes a creature with the dream nail and follows the three results of a strike: soul for the
 * hero, a message on the shared display and a knock-back away from the hero. The reaction moves
 * between suppressed, ready and cooling down, and a strike counts only when it is ready. The
 * display is reached through a global graph variable and soul through the shared player record, so
 * both are set before each test and cleared after it. Tests adjust the inactive creature first and
 * then wake it.
 */
#include "combat/EnemyDreamnailReaction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/Recoil.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/State.h"
#include "engine/fsm/VariableTable.h"
#include "hero/HeroController.h"
#include "persistence/PlayerData.h"
#include "tests/world/PropTestKit.h"

namespace {

using engine::SceneObject;
using engine::Vec3;
using States = EnemyDreamnailReaction::States;

// Strikes the reaction again from inside the display's handling of the message.
class StrikeAgain final : public engine::Action {
 public:
  explicit StrikeAgain(EnemyDreamnailReaction& reaction) : reaction_(reaction) {}
  // Runs while the first strike is still on the call stack. If the reaction were still ready at
  // that point, the two would call each other without end.
  void OnEnter() override {
    reaction_.RecieveDreamImpact();
    Finish();
  }

 private:
  // Not owned; the reaction has to outlive the graph that holds this action.
  EnemyDreamnailReaction& reaction_;
};

// A creature with a reaction, a recoil and ears for its knock-back; the hero with an empty
// soul vessel; the global dream-message display counting what it is asked to show.
class DreamnailReactionTest : public worldtest::PropTest {
 protected:
  // The record is dropped and its soul set to zero, so soul totals can be compared as absolute
  // numbers. The display needs its two variables in place because the reaction fills them by name.
  // The creature stays inactive so that a test can still change the reaction before Start.
  void SetUp() override {
    PropTest::SetUp();
    PlayerData::instance(nullptr);
    WaitingHero();
    PlayerData::instance().MPCharge = 0;
    display = &SceneObject::Create("Enemy Dream Msg");
    shown = &Listener(*display, "DISPLAY ENEMY DREAM", "Display");
    shown->Variables().Add("Convo Amount", engine::VarType::Int);
    shown->Variables().Add("Convo Title", engine::VarType::String);
    engine::VariableTable::Globals().Add("Enemy Dream Msg", engine::VarType::GameObject);
    engine::VariableTable::Globals().SetGameObject("Enemy Dream Msg", display);
    creature = &SceneObject::Create("Mosquito");
    creature->SetActive(false);
    creature->AddComponent<Recoil>();
    hitRight = &Listener(*creature, "HIT RIGHT");
    hitLeft = &Listener(*creature, "HIT LEFT");
    reaction = &creature->AddComponent<EnemyDreamnailReaction>();
  }
  // The global table and the player record outlive a single test. The pointer to the display is
  // cleared before the base class tears the world down, so it cannot be left dangling.
  void TearDown() override {
    engine::VariableTable::Globals().SetGameObject("Enemy Dream Msg", nullptr);
    PlayerData::instance(nullptr);
    PropTest::TearDown();
  }
  void Start() {
    creature->SetActive(true);
    Frames(1);
  }
  static int Soul() { return PlayerData::instance().MPCharge; }
  // A graph on `struck` that sends the dream impact on entry.
  void Strike(SceneObject& struck, const std::string& action = "SendDreamImpact") {
    // Every call adds another machine to the object, and its start state performs the action once,
    // so strikes can be repeated without resetting anything.
    engine::Machine& m = struck.AddComponent<engine::Machine>();
    EXPECT_TRUE(m.LoadFromJson(R"({"name": "Dream Nail", "startState": "Hit", "states": [{"name": "Hit", "actions": [
        {"type": ")" + action + R"(", "fields": {}}]}]})"));
    Frames(1);
  }

  SceneObject* display = nullptr;
  engine::Machine* shown = nullptr;
  SceneObject* creature = nullptr;
  engine::Machine* hitRight = nullptr;
  engine::Machine* hitLeft = nullptr;
  EnemyDreamnailReaction* reaction = nullptr;
};

// After 5 frames of 0.02 s the reaction is still cooling down, and the strike leaves soul at 33.
// Six more frames bring the total to 0.22 s, it is ready again, and the next strike makes 66.
TEST_F(DreamnailReactionTest, StrikesWithinTheCooldownGiveSoulOnce) {
  reaction->convoAmount = 3;
  reaction->convoTitle = "MOSQUITO";
  Start();
  reaction->RecieveDreamImpact();
  EXPECT_EQ(Soul(), EnemyDreamnailReaction::RegularMPGain);
  EXPECT_EQ(reaction->state, States::CoolingDown);
  EXPECT_EQ(Heard(*shown), 1);
  EXPECT_EQ(shown->Variables().GetInt("Convo Amount"), 3);
  EXPECT_EQ(shown->Variables().GetString("Convo Title"), "MOSQUITO");
  Frames(5, 0.02);  // 0.1 s
  reaction->RecieveDreamImpact();
  EXPECT_EQ(Soul(), 33);
  EXPECT_EQ(Heard(*shown), 1);
  Frames(6, 0.02);
  EXPECT_EQ(reaction->state, States::Ready);
  reaction->RecieveDreamImpact();
  EXPECT_EQ(Soul(), 66);
}

// The reaction must leave its ready state before it sends the display message. The nested strike
// is placed in the state the listener enters on its first event, so it lands in the middle of the
// outer one.
TEST_F(DreamnailReactionTest, AStrikeFromInsideTheDisplayGivesNoSecondSoul) {
  shown->FindState("Heard 1")->Add<StrikeAgain>(*reaction);
  Start();
  reaction->RecieveDreamImpact();
  EXPECT_EQ(Soul(), EnemyDreamnailReaction::RegularMPGain);
  EXPECT_EQ(Heard(*shown), 1) << "the second strike showed nothing";
  EXPECT_EQ(Heard(*hitLeft) + Heard(*hitRight), 1) << "one knock-back";
}

TEST_F(DreamnailReactionTest, SoulByCharmAndNoSoul) {
  struct Case {
    const char* what;
    bool charm30;
    bool noSoul;
    int soul;
  };
  // The charm doubles the gain from 33 to 66. The last row sets both flags and shows that noSoul
  // wins over the charm.
  const Case cases[] = {{"plain", false, false, 33}, {"charm 30", true, false, 66}, {"no soul", true, true, 0}};
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerData::instance().MPCharge = 0;
    PlayerData::instance().equippedCharm_30 = c.charm30;
    reaction->noSoul = c.noSoul;
    // Put back by hand so that the rows need not wait out the cooldown.
    reaction->state = States::Ready;
    reaction->RecieveDreamImpact();
    EXPECT_EQ(Soul(), c.soul);
  }
}

// The side comes from the sign of the hero's x scale, not from where the two stand: 1 knocks the
// creature left and -1 knocks it right. The impact effect appears at the creature, here at x = 4.
TEST_F(DreamnailReactionTest, KnockBackAwayFromTheHeroWithAnImpact) {
  SceneObject& impact = Template("Dream Impact");
  reaction->dreamImpactPrefab = engine::Ref<SceneObject>(&impact);
  creature->Transform().SetPosition(Vec3(4, 2, 0));
  Start();
  hero->Transform().SetLocalScale(Vec3(1, 1, 1));
  reaction->RecieveDreamImpact();
  EXPECT_EQ(Heard(*hitLeft), 1);
  EXPECT_EQ(Heard(*hitRight), 0);
  const std::vector<SceneObject*> spawned = Spawned(&impact);
  ASSERT_EQ(spawned.size(), 1u);
  EXPECT_FLOAT_EQ(spawned[0]->Transform().Position().x, 4.0f);

  // Eleven frames of 0.02 s pass the cooldown. The first recoil is cancelled as well, so that it
  // cannot get in the way of the second.
  Frames(11, 0.02);
  hero->Transform().SetLocalScale(Vec3(-1, 1, 1));
  creature->Get<Recoil>()->CancelRecoil();
  reaction->RecieveDreamImpact();
  EXPECT_EQ(Heard(*hitRight), 1) << "a hero facing left knocks it right";
}

// Suppression is not a cooldown that runs out: the frames spent on the first strike do not lift
// it, and it takes the explicit action to make the reaction ready.
TEST_F(DreamnailReactionTest, SuppressedUntilMadeReady) {
  reaction->startSuppressed = true;
  Start();
  EXPECT_EQ(reaction->state, States::Suppressed);
  Strike(*creature);
  EXPECT_EQ(Soul(), 0);
  EXPECT_EQ(Heard(*shown), 0);
  Strike(*creature, "MakeEnemyDreamnailReactionReady");
  EXPECT_EQ(reaction->state, States::Ready);
  Strike(*creature);
  EXPECT_EQ(Soul(), 33);
}

// The wing has no reaction of its own, so the strike has to look to its parent. The flag is
// changed after the creature has started, which shows that it is read at the moment of the strike.
TEST_F(DreamnailReactionTest, ChildStrikesReachTheParentOnlyWhenAllowed) {
  Start();
  SceneObject& wing = SceneObject::Create("Wing");
  wing.Transform().SetParent(&creature->Transform());
  Strike(wing);
  EXPECT_EQ(Soul(), 0);
  reaction->allowUseChildColliders = true;
  Strike(wing);
  EXPECT_EQ(Soul(), 33);
}

// A title marked as none leaves the default in place, while a given one replaces it.
TEST_F(DreamnailReactionTest, ConvoTitleActionSetAndNone) {
  Start();
  engine::Machine& m = creature->AddComponent<engine::Machine>();
  ASSERT_TRUE(m.LoadFromJson(R"({"name": "Talk", "startState": "A", "states": [
      {"name": "A", "actions": [{"type": "SetDreamNailConvo", "fields": {"title": {"none": true}}}],
       "transitions": [{"event": "NEXT", "to": "B"}]},
      {"name": "B", "actions": [{"type": "SetDreamNailConvo", "fields": {"title": "MOSQUITO_ANGRY"}}]}]})"));
  Frames(1);
  EXPECT_EQ(reaction->convoTitle, "GENERIC");
  m.SendEvent("NEXT");
  EXPECT_EQ(reaction->convoTitle, "MOSQUITO_ANGRY");
}

}  // namespace
