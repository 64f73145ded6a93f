/*
 * Runs the boss rush actions of the state machine one at a time and checks what they send, store
 * or change. A case prepares what the action reads, which is the player's data, a running fight or
 * the static state of BossSequenceController. It then builds a small machine from JSON, steps two
 * frames and looks at the state the machine ended in, at its variables or at the fight. A fight or
 * sequence has to be set up before the machine that asks about it runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bossrush/BossRushConditions.h"
#include "bossrush/BossSceneController.h"
#include "bossrush/BossSequence.h"
#include "bossrush/BossSequenceController.h"
#include "bossrush/BossSequenceDoor.h"
#include "engine/core/SceneObject.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/Variable.h"
#include "persistence/PlayerData.h"
#include "tests/bossrush/BossFightKit.h"

namespace {

using Bindings = BossSequenceController::ChallengeBindings;

// Each case builds a machine from data, as a scene would, whose start state runs the action
// under test and whose other states are named after the events it may send; the state the
// machine ends in names the event that was sent.
class BossRushActionsTest : public bossrushtest::BossFightTest {
 protected:
  // The sequence state is static and would leak into the next case, so it is cleared before the
  // base takes the scene down. A reset keeps the completed flag, so a case that depends on that
  // flag has to set it itself.
  void TearDown() override {
    BossSequenceController::Reset();
    BossFightTest::TearDown();
  }

  // `fields` is the JSON of the action's fields; `events` the events it may send.
  engine::Machine& Machine(const std::string& type, const std::string& fields, const std::vector<std::string>& events,
                           const std::string& variables = "[]") {
    std::string transitions;
    std::string states;
    // For "TRUE" this adds the transition {"event": "TRUE", "to": "TRUE"} and an empty state
    // "TRUE". The states carry a leading comma because they follow "Check" in the list. Names go
    // in unescaped, so they must not hold quotes or backslashes.
    for (const std::string& e : events) {
      transitions += std::string(transitions.empty() ? "" : ", ") + R"({"event": ")" + e + R"(", "to": ")" + e + R"("})";
      states += R"(, {"name": ")" + e + R"("})";
    }
    const std::string json = R"({"name": "Probe", "startState": "Check", "variables": )" + variables +
                             R"(, "states": [{"name": "Check", "actions": [{"type": ")" + type +
                             R"(", "fields": )" + fields + R"(}], "transitions": [)" + transitions + "]}" + states +
                             "]}";
    // The machine starts with the next frame, so a caller can still set its variables after this
    // returns.
    engine::Machine& m = engine::SceneObject::Create("Probe").AddComponent<engine::Machine>();
    // An ASSERT macro needs a function returning void, so a failed load is recorded here and the
    // machine is returned all the same.
    EXPECT_TRUE(m.LoadFromJson(json)) << json;
    return m;
  }
  // The state a fresh machine ends in one frame after it starts.
  std::string Outcome(const std::string& type, const std::string& fields, const std::vector<std::string>& events) {
    // If the action sends none of the listed events, the result is "Check", the start state.
    engine::Machine& m = Machine(type, fields, events);
    Step1(2);
    return std::string(m.ActiveStateName());
  }
  // `extraFields` is pasted in before the closing brace, so it has to begin with a comma, as in `,
  // "healthNumber": 9`.
  std::string Condition(const std::string& type, const std::string& extraFields = "") {
    const std::string fields = R"({"trueEvent": "TRUE", "falseEvent": "FALSE")" + extraFields + "}";
    return Outcome(type, fields, {"TRUE", "FALSE"});
  }

  BossSequence& ThreeScenes() { return Sequence("Seq_A", {&Scene("A"), &Scene("B"), &Scene("C")}); }
  // Starting again replaces the running sequence, so rows of a table can each call this.
  void Start(BossSequence& sequence, Bindings bindings) {
    BossSequenceController::SetupNewSequence(&sequence, bindings, "bossDoorStateTier1", 0);
  }
};

TEST_F(BossRushActionsTest, BossLevelSendsTheLevelOfTheFightOrNotCV) {
  const std::string fields = R"({"notCV": "NOT", "level1": "L1", "level2": "L2", "level3": "L3"})";
  const std::vector<std::string> events{"NOT", "L1", "L2", "L3"};
  EXPECT_EQ(Outcome("CheckCVBossLevel", fields, events), "NOT") << "outside boss scenes";

  // The controller needs its Step1 before the probe asks for the fight.
  BossSceneController& fight = QuickFight();
  Step1();
  EXPECT_EQ(Outcome("CheckCVBossLevel", fields, events), "L1") << "a level never set is the first";
  // Levels count from 0 and the event names from 1, so level 1 gives L2. Level 3 has no event, and
  // the machine stays in its start state.
  const struct {
    int level;
    const char* state;
  } rows[] = {{1, "L2"}, {2, "L3"}, {3, "Check"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.level);
    fight.BossLevel(row.level);
    EXPECT_EQ(Outcome("CheckCVBossLevel", fields, events), row.state);
  }
}

TEST_F(BossRushActionsTest, FirstAndLastSceneFollowTheIndex) {
  BossSequence& sequence = ThreeScenes();
  Start(sequence, Bindings::None);
  const struct {
    int index;
    const char* first;
    const char* last;
  } rows[] = {
      {-1, "TRUE", "FALSE"},
      {0, "TRUE", "FALSE"},
      {1, "FALSE", "FALSE"},
      // The last scene is being fought: not yet past it.
      {2, "FALSE", "FALSE"},
      {3, "FALSE", "TRUE"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.index);
    // Set directly instead of playing through the fights. With three scenes the valid indexes are
    // 0 to 2: "first" holds for everything below 1, and "last" from 3 on, when the last fight is
    // behind.
    BossSequenceController::bossIndex = row.index;
    EXPECT_EQ(Condition("CVCheckIfFirstBossScene"), row.first);
    EXPECT_EQ(Condition("CVCheckIfLastBossScene"), row.last);
  }
}

TEST_F(BossRushActionsTest, BoundHeartComparesTheBoundMaximumWithTheScaledThreshold) {
  // Duvo with 9: 9 x 0.71428573 = 6.43, so the threshold is 7.
  const struct {
    const char* name;
    bool shell;
    int maxHealth;
    int source;
    const char* outcome;
  } rows[] = {
      {"Duvo, bound 5", true, 5, 1, "TRUE"},
      {"Duvo, bound 7", true, 7, 1, "FALSE"},
      {"Duvo, bound 6", true, 6, 1, "TRUE"},
      {"Duvo, no shell", false, 5, 1, "FALSE"},
      {"Regular, bound 8", true, 8, 0, "TRUE"},
      {"Regular, bound 9", true, 9, 0, "FALSE"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    BossSequence& sequence = ThreeScenes();
    sequence.maxHealth = row.maxHealth;
    // The nail is bound in every row, so the row without the shell still has a running sequence
    // with a binding, and its FALSE comes from the missing shell alone.
    Start(sequence, row.shell ? Bindings::Shell | Bindings::Nail : Bindings::Nail);
    EXPECT_EQ(Condition("CVCheckBoundHeart", R"(, "healthNumber": 9, "checkSource": )" + std::to_string(row.source)),
              row.outcome);
  }
}

TEST_F(BossRushActionsTest, BoundSoulNeedsARunningSequence) {
  const std::string fields = R"({"boundEvent": "BOUND", "unboundEvent": "FREE"})";
  BossSequence& sequence = ThreeScenes();
  Start(sequence, Bindings::Soul);
  EXPECT_EQ(Outcome("CVCheckBoundSoul", fields, {"BOUND", "FREE"}), "BOUND");
  // A record left behind with the soul bit, its sequence gone.
  BossSequenceController::currentSequence.Reset();
  // Checked first, because otherwise FREE could simply mean that the bit had been cleared.
  ASSERT_TRUE(BossSequenceController::BoundSoul()) << "the stale record still carries the bit";
  EXPECT_EQ(Outcome("CVCheckBoundSoul", fields, {"BOUND", "FREE"}), "FREE");
}

TEST_F(BossRushActionsTest, WaitForTransitionInEndsAtOnceWithoutAFight) {
  // With no fight to wait for, the action has to send its event itself, or the machine would hang
  // in its start state.
  engine::Machine& m = Machine("CVWaitForBossSceneTransitionIn", R"({"finishEvent": "DONE"})", {"DONE"});
  Step1(2);
  EXPECT_EQ(m.ActiveStateName(), "DONE");
}

TEST_F(BossRushActionsTest, WaitForTransitionInWaitsForTheFight) {
  // A fight its starter set up plays its transition in.
  BossSceneController::SetupEvent = [](BossSceneController&) {};
  // The setup event is assigned before the controller is made, so that it is there when the
  // controller wakes. The hold time of 1.0 leaves room to observe the wait.
  BossSceneController& fight = Fight([](BossSceneController& c) { c.transitionInHoldTime = 1.0f; });
  engine::Machine& m = Machine("CVWaitForBossSceneTransitionIn", R"({"finishEvent": "DONE"})", {"DONE"});
  // Three frames are far less than the hold time, so the transition must still be running.
  // Run(1.0) then adds the rest.
  Step1(3);
  ASSERT_FALSE(fight.HasTransitionedIn());
  EXPECT_EQ(m.ActiveStateName(), "Check") << "the action does not finish by itself";
  Run(1.0);
  EXPECT_TRUE(fight.HasTransitionedIn());
  EXPECT_EQ(m.ActiveStateName(), "DONE");
}

TEST_F(BossRushActionsTest, DoorCompletionCopiesEightFlags) {
  BossSequenceDoor::Completion record;
  record.canUnlock = true;
  record.unlocked = true;
  record.allBindings = true;
  record.boundShell = true;
  record.boundSoul = true;
  data->bossDoorStateTier2 = record;
  // The order here is also the order of the expected values in the rows below. `canUnlock` is set
  // in the record but is not among the eight.
  const char* names[] = {"unlocked", "completed", "allBindings", "noHits", "boundNail", "boundShell",
                         "boundCharms", "boundSoul"};
  std::string variables = R"([{"type": "string", "name": "field", "value": ""})";
  std::string fields = R"({"playerDataVariable": {"var": "field"})";
  // Each flag gets a variable that starts as true, bound to the action's field of the same name. A
  // false in the result has therefore been written by the action.
  for (const char* name : names) {
    variables += std::string(R"(, {"type": "bool", "name": ")") + name + R"(", "value": true})";
    fields += std::string(R"(, ")") + name + R"(": {"var": ")" + name + R"("})";
  }
  variables += "]";
  fields += "}";
  // Three cases: a known field copies the record, an unknown one writes false to all eight and
  // logs an error, and an empty name leaves the variables as they were.
  const struct {
    const char* field;
    std::vector<bool> expected;
    const char* error;
  } rows[] = {
      {"bossDoorStateTier2", {true, false, true, false, false, true, false, true}, nullptr},
      {"bossDoorStateTier9", {false, false, false, false, false, false, false, false},
       "PlayerData field: bossDoorStateTier9 does not exist!"},
      {"", {true, true, true, true, true, true, true, true}, nullptr},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.field);
    // Cleared for each row, so an error found below belongs to that row.
    log.Clear();
    engine::Machine& m = Machine("CVGetBossDoorCompletion", fields, {}, variables);
    // The field name is filled in after loading and before the first frame, when the action reads
    // it.
    m.Variables().SetString("field", row.field);
    Step1(2);
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(m.Variables().GetBool(names[i]), row.expected[i]) << names[i];
    if (row.error != nullptr) {
      EXPECT_TRUE(log.Contains(engine::LogLevel::Error, row.error));
    }
  }
}

TEST_F(BossRushActionsTest, CountsAndCanTransition) {
  // The first door brings two bindings and the third door one, so 3 bindings on 2 completed doors.
  data->bossDoorStateTier1.completed = true;
  data->bossDoorStateTier1.boundNail = true;
  data->bossDoorStateTier1.boundSoul = true;
  data->bossDoorStateTier3.completed = true;
  data->bossDoorStateTier3.boundCharms = true;
  // Bindings of a door not completed do not count.
  data->bossDoorStateTier4.boundShell = true;
  // Starts at -1, which no count can be, so an action that stores nothing fails the check.
  const std::string variables = R"([{"type": "int", "name": "n", "value": -1}])";
  const struct {
    const char* type;
    int expected;
  } rows[] = {{"CVGetCompletedBindings", 3}, {"CVGetTotalBindings", 20}, {"CVCountCompletedBossDoors", 2}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.type);
    engine::Machine& m = Machine(row.type, R"({"storeValue": {"var": "n"}})", {}, variables);
    Step1(2);
    EXPECT_EQ(m.Variables().GetInt("n"), row.expected);
  }

  BossSceneController& fight = QuickFight();
  Step1();
  // This action sends no event, so the machine has a single state and the effect is read from the
  // fight, which must already be running.
  Machine("CVSetCanTransition", R"({"setValue": false})", {});
  Step1(2);
  EXPECT_FALSE(fight.CanTransition());
}

TEST_F(BossRushActionsTest, SequenceQueriesAndReset) {
  BossSequence& sequence = ThreeScenes();
  BossSequence& other = Sequence("Seq_B", {&Scene("D")});
  EXPECT_EQ(Condition("CVCheckIfBossSequence"), "FALSE");
  Start(sequence, Bindings::Nail | Bindings::Charms);
  EXPECT_EQ(Condition("CVCheckIfBossSequence"), "TRUE");
  EXPECT_EQ(Condition("CVCheckBoundNail"), "TRUE");
  EXPECT_EQ(Condition("CVCheckBoundCharms"), "TRUE");

  engine::Machine& list = Machine("CVCheckBossSequenceList",
                                  R"({"trueEvent": "TRUE", "falseEvent": "FALSE", "tierList": {"var": "seq"}})",
                                  {"TRUE", "FALSE"}, R"([{"type": "object", "name": "seq", "objectType": "BossSequence"}])");
  // The variable is declared with its type but holds no object until now. The sequence put in is
  // not the running one, hence FALSE.
  ASSERT_TRUE(list.Variables().SetObject("seq", &other));
  Step1(2);
  EXPECT_EQ(list.ActiveStateName(), "FALSE");

  // Set before the reset, to show that the reset ends the sequence and returns the index to 0 but
  // leaves this flag alone.
  BossSequenceController::WasCompleted(true);
  Machine("CVResetBossSequenceController", "{}", {});
  Step1(2);
  EXPECT_FALSE(BossSequenceController::IsInSequence());
  EXPECT_EQ(BossSequenceController::bossIndex, 0);
  EXPECT_EQ(Outcome("CVCheckIfBossSequenceCompleted", R"({"completedEvent": "YES", "notCompletedEvent": "NO"})",
                    {"YES", "NO"}),
            "YES")
      << "a reset keeps whether the run was completed";
}

TEST_F(BossRushActionsTest, SceneQueriesAndEndingTheFight) {
  EXPECT_EQ(Condition("CVCheckIsBossRushMode"), "FALSE");
  data->bossRushMode = true;
  EXPECT_EQ(Condition("CVCheckIsBossRushMode"), "TRUE");

  const std::string unlockedFields =
      R"({"trueEvent": "TRUE", "falseEvent": "FALSE", "bossScene": {"var": "scene"}, "checkSource": 0})";
  const std::string sceneVariable = R"([{"type": "object", "name": "scene", "objectType": "BossScene"}])";
  // No scene at all, a locked one and an open one. A missing scene must count as locked.
  BossScene* scenes[] = {nullptr, &LockedScene("Locked_1"), &Scene("Open_1")};
  const char* outcomes[] = {"FALSE", "FALSE", "TRUE"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    engine::Machine& m = Machine("CVCheckBossSceneUnlocked", unlockedFields, {"TRUE", "FALSE"}, sceneVariable);
    // For the first row the variable is simply left without an object.
    if (scenes[i] != nullptr) {
      ASSERT_TRUE(m.Variables().SetObject("scene", scenes[i]));
    }
    Step1(2);
    EXPECT_EQ(m.ActiveStateName(), outcomes[i]);
  }

  const std::string sceneFields = R"({"bossSceneEvent": "BOSS", "regularSceneEvent": "REGULAR"})";
  // Asked before the fight is made, because the answer changes as soon as one is running.
  EXPECT_EQ(Outcome("CVCheckIfBossScene", sceneFields, {"BOSS", "REGULAR"}), "REGULAR");
  BossSceneController& fight = QuickFight();
  Step1();
  EXPECT_EQ(Outcome("CVCheckIfBossScene", sceneFields, {"BOSS", "REGULAR"}), "BOSS");
  // A fight with no bosses does not end by itself, so the end seen below is the action's doing.
  EXPECT_FALSE(fight.endedScene);
  Machine("EndCVBossScene", "{}", {});
  Step1(2);
  EXPECT_TRUE(fight.endedScene);
}

}  // namespace
