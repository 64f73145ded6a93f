/*
 * Runs small state machines, written as JSON, whose actions read, write and test named values in
 * the process-wide StaticVariableList. Three helper actions give the abstract bases a body and are
 * registered by name so that the JSON can use them. A test seeds the store or the machine's
 * variables, adds the machine, runs one frame and then looks at the store, the variables, the log
 * or the journal. The journal is filled by note actions, and Take hands over its entries and
 * empties it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "foundation/CheckIsChineseBuild.h"
#include "foundation/CheckStaticBool.h"
#include "foundation/FSMUtility.h"
#include "foundation/GetStaticVariable.h"
#include "foundation/SetStaticVariable.h"
#include "persistence/StaticVariableList.h"
#include "tests/foundation/FsmBridgeKit.h"

namespace bridgetest {

// The int base answers 42.
class FortyTwo : public FSMUtility::GetIntFsmStateAction {
 public:
  int IntValue() const override { return 42; }
};

// The bool base notes what it was handed.
class NoteBool : public FSMUtility::SetBoolFsmStateAction {
 public:
  // Writes to the same journal as the BridgeNote action, so the order of bool calls and state
  // changes can be compared in one list.
  void SetBoolValue(bool value) override { Journal().push_back(value ? "set true" : "set false"); }
};

// The check base with a fixed answer.
class Fixed : public FSMUtility::CheckFsmStateAction {
 public:
  bool answer = false;
  bool IsTrue() const override { return answer; }
};

}  // namespace bridgetest

// The quoted name is what a machine's JSON gives as "type". The body is empty because FortyTwo
// adds no field of its own; `storeValue` belongs to the base.
REFLECT_ACTION_NAMED(bridgetest::FortyTwo, FSMUtility::GetIntFsmStateAction, "BridgeFortyTwo") {}
REFLECT_ACTION_NAMED(bridgetest::NoteBool, FSMUtility::SetBoolFsmStateAction, "BridgeNoteBool") {}
// `answer` has to be listed here, or the JSON could not set it through "fields" and the action
// would keep its default of false.
REFLECT_ACTION_NAMED(bridgetest::Fixed, FSMUtility::CheckFsmStateAction, "BridgeFixed") {
  REFLECT_FIELD(answer);
}

namespace bridgetest {
namespace {

using Strings = std::vector<std::string>;

// A machine whose start state runs `actions` (a JSON list) and whose events YES and NO lead to
// states that note "yes" and "no".
std::string Checker(const std::string& actions, const std::string& variables = "[]") {
  // The caller's text is pasted in unchanged, so it must be valid JSON and its actions must send
  // exactly YES or NO. An action that sends neither leaves the machine in Start and the journal
  // empty, which fails the comparison.
  return R"({"name": "Check", "startState": "Start", "variables": )" + variables +
         R"(, "states": [{"name": "Start", "actions": )" + actions +
         R"(, "transitions": [{"event": "YES", "to": "Yes"}, {"event": "NO", "to": "No"}]},
      {"name": "Yes", "actions": [{"type": "BridgeNote", "fields": {"text": "yes"}}]},
      {"name": "No", "actions": [{"type": "BridgeNote", "fields": {"text": "no"}}]}]})";
}

class StaticVariableActionsTest : public BridgeTest {};

TEST_F(StaticVariableActionsTest, SetStoresByTheVariableKind) {
  engine::SceneObject& o = Make("O");
  // Four actions take their value from a machine variable, whose kind decides the kind stored. The
  // fifth holds a typed literal, so no variable is involved. The lower-case static names keep
  // stored values apart from the machine's own upper-case variables.
  AddMachine(o, R"({"name": "Set", "variables": [
      {"type": "float", "name": "F", "value": 2.5}, {"type": "int", "name": "I", "value": 7},
      {"type": "bool", "name": "B", "value": true}, {"type": "string", "name": "S", "value": "Crossroads"}],
    "states": [{"name": "S", "actions": [
      {"type": "SetStaticVariable", "fields": {"variableName": "f", "setValue": {"var": "F"}}},
      {"type": "SetStaticVariable", "fields": {"variableName": "i", "setValue": {"var": "I"}}},
      {"type": "SetStaticVariable", "fields": {"variableName": "b", "setValue": {"var": "B"}}},
      {"type": "SetStaticVariable", "fields": {"variableName": "s", "setValue": {"var": "S"}}},
      {"type": "SetStaticVariable", "fields": {"variableName": "lit", "setValue": {"type": "int", "value": -4}}}]}]})");
  // One frame is enough, since all five actions sit in the start state and finish at once.
  Frames(1);
  EXPECT_FLOAT_EQ(StaticVariableList::GetValue<float>("f"), 2.5f);
  EXPECT_EQ(StaticVariableList::GetValue<int>("i"), 7);
  EXPECT_TRUE(StaticVariableList::GetValue<bool>("b"));
  EXPECT_EQ(StaticVariableList::GetValue<std::string>("s"), "Crossroads");
  EXPECT_EQ(StaticVariableList::GetValue<int>("lit"), -4);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(StaticVariableActionsTest, SetRefusesOtherKindsAndNoneFieldsAndFinishes) {
  engine::SceneObject& o = Make("O");
  // Each action is refused for a different reason: a vector3 has no storable kind, the second has
  // no value to store, and the third has a value but no name to store it under.
  AddMachine(o, R"({"name": "Set", "variables": [{"type": "vector3", "name": "V"}, {"type": "int", "name": "I"}],
    "states": [{"name": "S", "actions": [
      {"type": "SetStaticVariable", "fields": {"variableName": "v", "setValue": {"var": "V"}}},
      {"type": "SetStaticVariable", "fields": {"variableName": "n", "setValue": {"none": true}}},
      {"type": "SetStaticVariable", "fields": {"variableName": {"none": true}, "setValue": {"var": "I"}}}],
      "transitions": [{"event": "FINISHED", "to": "Done"}]},
      {"name": "Done", "actions": [{"type": "BridgeNote", "fields": {"text": "done"}}]}]})");
  Frames(1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "Couldn't set static variable: v, Variable type \"Vector3\" not implemented!"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Couldn't set static variable: n"));
  // With no name given, the message ends right after the colon and space.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Couldn't set static variable: "));
  // The total matters as well as the texts: three refused actions give three warnings, so none
  // warns twice or stays silent.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3);
  EXPECT_FALSE(StaticVariableList::Exists("v"));
  EXPECT_FALSE(StaticVariableList::Exists("n"));
  EXPECT_EQ(Take(), Strings{"done"});  // every action finished
}

TEST_F(StaticVariableActionsTest, GetWritesTheStoredValueIntoStoreValue) {
  // The store is filled directly, without SetStaticVariable, so a failure here points at the
  // reading action.
  StaticVariableList::SetValue<int>("count", 12);
  StaticVariableList::SetValue<std::string>("bossSceneToLoad", "Boss_Room_D");
  StaticVariableList::SetValue<bool>("skipEndWhiteFader", true);
  StaticVariableList::SetValue<float>("speed", 0.75f);
  engine::SceneObject& o = Make("O");
  // The four variables are declared without values, so the numbers and texts checked below can
  // only have come from the store.
  engine::Machine& m = AddMachine(o, R"({"name": "Get", "variables": [
      {"type": "int", "name": "I"}, {"type": "string", "name": "S"}, {"type": "bool", "name": "B"},
      {"type": "float", "name": "F"}],
    "states": [{"name": "S", "actions": [
      {"type": "GetStaticVariable", "fields": {"variableName": "count", "storeValue": {"var": "I"}}},
      {"type": "GetStaticVariable", "fields": {"variableName": "bossSceneToLoad", "storeValue": {"var": "S"}}},
      {"type": "GetStaticVariable", "fields": {"variableName": "skipEndWhiteFader", "storeValue": {"var": "B"}}},
      {"type": "GetStaticVariable", "fields": {"variableName": "speed", "storeValue": {"var": "F"}}}]}]})");
  Frames(1);
  EXPECT_EQ(m.Variables().GetInt("I"), 12);
  EXPECT_EQ(m.Variables().GetString("S"), "Boss_Room_D");
  EXPECT_TRUE(m.Variables().GetBool("B"));
  EXPECT_FLOAT_EQ(m.Variables().GetFloat("F"), 0.75f);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

TEST_F(StaticVariableActionsTest, GetOfANameNeverSetWarnsAndLeavesStoreValue) {
  // Puts an unrelated name in the store, so the read of "never" fails because that name is
  // missing, not because the store is empty.
  StaticVariableList::SetValue<int>("other", 1);
  // This name does exist, so the second warning is caused by the vector2 target and not by a
  // failed lookup.
  StaticVariableList::SetValue<int>("vec", 1);
  engine::SceneObject& o = Make("O");
  engine::Machine& m = AddMachine(o, R"({"name": "Get", "variables": [
      {"type": "int", "name": "I", "value": 7}, {"type": "vector2", "name": "V", "value": [1, 2]}],
    "states": [{"name": "S", "actions": [
      {"type": "GetStaticVariable", "fields": {"variableName": "never", "storeValue": {"var": "I"}}},
      {"type": "GetStaticVariable", "fields": {"variableName": "vec", "storeValue": {"var": "V"}}}]}]})");
  Frames(1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Couldn't get static variable: never"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "Couldn't get static variable: vec, Variable type \"Vector2\" not implemented!"));
  // The variable started at 7 and must still hold it; a failed read may not replace it with 0.
  EXPECT_EQ(m.Variables().GetInt("I"), 7);
  // Only x is compared: it began as 1 in [1, 2], and the stored int 1 was not converted into the
  // vector.
  EXPECT_EQ(m.Variables().GetVec2("V").x, 1.0f);
  // The store's own read error stays out of it: the action checks before reading.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(StaticVariableActionsTest, CheckStaticBoolSendsOneEvent) {
  struct Row {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*prepare)();
    const char* expected;
  };
  // A name that was never stored has to act like a stored false, whether the store is still
  // untouched or already holds another name.
  const std::vector<Row> rows = {
      {"never set", [] {}, "no"},
      {"stored true", [] { StaticVariableList::SetValue<bool>("flag", true); }, "yes"},
      {"stored false", [] { StaticVariableList::SetValue<bool>("flag", false); }, "no"},
      {"store made, name absent", [] { StaticVariableList::SetValue<bool>("else", true); }, "no"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The store outlives each row. Without this, the flag written by one row would still be there
    // in the next, and "name absent" would no longer describe the last row.
    StaticVariableList::Discard();
    row.prepare();
    // Each row gets an object of its own. Machines from earlier rows have already reached Yes or
    // No, so only the new one adds a note in this frame.
    engine::SceneObject& o = Make(row.name);
    AddMachine(o, Checker(R"([{"type": "CheckStaticBool",
        "fields": {"variableName": "flag", "trueEvent": "YES", "falseEvent": "NO"}}])"));
    Frames(1);
    // Comparing the whole list checks for exactly one event: a missing note or a second one makes
    // the lists differ.
    EXPECT_EQ(Take(), Strings{row.expected});
  }
  // A missing name is an ordinary answer for this action, so even the "never set" row must not log
  // an error.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(StaticVariableActionsTest, CheckBaseSendsTheEventOfItsAnswer) {
  for (bool answer : {true, false}) {
    SCOPED_TRACE(answer);
    engine::SceneObject& o = Make("O");
    // The bool is pasted in as the JSON word true or false. For true the action sends YES, the
    // machine enters Yes and the journal reads "yes".
    AddMachine(o, Checker(std::string(R"([{"type": "BridgeFixed", "fields": {"answer": )") +
                          (answer ? "true" : "false") + R"(, "trueEvent": "YES", "falseEvent": "NO"}}])"));
    Frames(1);
    EXPECT_EQ(Take(), Strings{answer ? "yes" : "no"});
  }
}

TEST_F(StaticVariableActionsTest, ChineseBuildCheckIsFalseInThisBuild) {
  engine::SceneObject& o = Make("O");
  AddMachine(o, Checker(R"([{"type": "CheckIsChineseBuild", "fields": {"trueEvent": "YES", "falseEvent": "NO"}}])"));
  Frames(1);
  EXPECT_EQ(Take(), Strings{"no"});
}

TEST_F(StaticVariableActionsTest, IntAndBoolBasesSkipNoneFields) {
  engine::SceneObject& o = Make("O");
  // Traced through: the first action writes 42 into Out, the second has no target, the third
  // passes on In as true, the fourth has nothing to pass and the fifth passes a literal false. The
  // move to Done needs all five to finish, including the two that skipped.
  engine::Machine& m = AddMachine(o, R"({"name": "Bases", "variables": [
      {"type": "int", "name": "Out", "value": 1}, {"type": "int", "name": "Kept", "value": 5},
      {"type": "bool", "name": "In", "value": true}],
    "states": [{"name": "S", "actions": [
      {"type": "BridgeFortyTwo", "fields": {"storeValue": {"var": "Out"}}},
      {"type": "BridgeFortyTwo", "fields": {"storeValue": {"none": true}}},
      {"type": "BridgeNoteBool", "fields": {"setValue": {"var": "In"}}},
      {"type": "BridgeNoteBool", "fields": {"setValue": {"none": true}}},
      {"type": "BridgeNoteBool", "fields": {"setValue": false}}],
      "transitions": [{"event": "FINISHED", "to": "Done"}]},
      {"name": "Done", "actions": [{"type": "BridgeNote", "fields": {"text": "done"}}]}]})");
  Frames(1);
  EXPECT_EQ(m.Variables().GetInt("Out"), 42);
  // No action names Kept, so a changed value would mean that the action without a target wrote
  // into some other variable.
  EXPECT_EQ(m.Variables().GetInt("Kept"), 5);
  // The extra parentheses keep the preprocessor from splitting the braced list at its commas. The
  // none field leaves no entry between "set true" and "set false".
  EXPECT_EQ(Take(), (Strings{"set true", "set false", "done"}));
}

TEST_F(StaticVariableActionsTest, ResetGivesTheStartingValues) {
  CheckStaticBool check;
  // Given a value first, so that Reset has something to clear; a fresh action would pass the check
  // even if Reset did nothing.
  check.trueEvent = engine::EventRef("A");
  check.Reset();
  EXPECT_TRUE(check.variableName.IsNone());
  EXPECT_TRUE(check.trueEvent.IsEmpty());
  EXPECT_TRUE(check.falseEvent.IsEmpty());
  SetStaticVariable set;
  set.Reset();
  EXPECT_TRUE(set.variableName.IsNone());
  EXPECT_TRUE(set.setValue.IsNone());
  GetStaticVariable get;
  get.Reset();
  EXPECT_TRUE(get.storeValue.IsNone());
  FortyTwo store;
  // A plain 3 is not none, so the check after Reset shows that the field is emptied and not merely
  // zeroed.
  store.storeValue = engine::IntParam(3);
  store.Reset();
  EXPECT_TRUE(store.storeValue.IsNone());
}

}  // namespace
}  // namespace bridgetest
