/*
 * Loads machines from JSON text and checks the result at three points: what the graph holds after
 * loading, what the probes journal as the machine wakes and runs, and which lines are logged for
 * bad data. Loading has to come before the machine's first frame, since a started machine refuses
 * new data. Tests that need to see loading apart from waking use an inactive object and activate
 * it later; Take then returns the journal and empties it, so each expectation covers just the
 * calls since the one before.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/fsm/MachineData.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Instance.h"
#include "engine/scene/Instantiate.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/engine/fsm/FsmTestKit.h"

namespace {

using engine::LogLevel;
using engine::Machine;
using engine::SceneObject;
using fsmtest::Journal;
using fsmtest::Probe;
using V = std::vector<std::string>;

// Idle is the start state although Rest comes first in the list. In Idle, idle2 finishes on entry
// and idle on its second frame, and FINISHED is raised only when both are done. ALERT is a global
// transition, so it works from Rest, which has no transitions of its own. Alert sends CALM while
// it is being entered and so goes straight on to Idle. CALM is not listed under "events", yet the
// machine knows it after loading.
constexpr const char* Guard = R"({
  "name": "Guard Control",
  "startState": "Idle",
  "events": ["ALERT"],
  "variables": [{"type": "float", "name": "Wait Time", "value": 0.5}],
  "globalTransitions": [{"event": "ALERT", "to": "Alert"}],
  "states": [
    {"name": "Rest", "actions": [{"type": "FsmProbe", "fields": {"label": "rest"}}]},
    {"name": "Idle",
     "actions": [{"type": "FsmProbe", "fields": {"label": "idle", "finishAfterFrames": 2}},
                 {"type": "Tests.FsmProbe", "fields": {"label": "idle2", "finishOnEnter": true}}],
     "transitions": [{"event": "FINISHED", "to": "Rest"}]},
    {"name": "Alert", "actions": [{"type": "FsmProbe", "fields": {"label": "alert", "sendOnEnter": "CALM"}}],
     "transitions": [{"event": "CALM", "to": "Idle"}]}
  ]})";

class LoadTest : public fsmtest::FsmTest {};

TEST_F(LoadTest, AMachineFromJsonRunsWithItsStoredValues) {
  SceneObject& o = Inactive("Guard");
  auto& m = o.AddComponent<Machine>();
  ASSERT_TRUE(m.LoadFromJson(Guard));
  EXPECT_EQ(m.Name(), "Guard Control");
  EXPECT_EQ(Journal(), V{});  // nothing runs before creation
  o.SetActive(true);
  // Waking takes two passes over all states, in the order of the data: every action is
  // preprocessed before the first one wakes.
  EXPECT_EQ(Take(), (V{"rest.Preprocess", "idle.Preprocess", "idle2.Preprocess", "alert.Preprocess", "rest.Wake",
                       "idle.Wake", "idle2.Wake", "alert.Wake"}));
  Frames(2);
  // The first idle.Frame belongs to the frame of entry. idle2 has no Frame line because it
  // finished on entry, and rest has none because it is entered at the end of the second frame.
  EXPECT_EQ(Take(), (V{"idle.Enter", "idle2.Enter", "idle.Frame", "idle.Frame", "idle.Exit", "idle2.Exit", "rest.Enter"}));
  m.SendEvent("ALERT");
  // No frame is stepped here: ALERT, the entry of Alert, its CALM and the entry of Idle all
  // complete inside SendEvent.
  EXPECT_EQ(Take(), (V{"rest.Exit", "alert.Enter", "alert.Exit", "idle.Enter", "idle2.Enter"}));
  EXPECT_TRUE(m.HasEvent("ALERT"));
  EXPECT_TRUE(m.HasEvent("CALM"));
  EXPECT_FLOAT_EQ(m.Variables().GetFloat("Wait Time"), 0.5f);
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

TEST_F(LoadTest, StatesActionsAndFieldsCanBeReadByName) {
  SceneObject& o = SceneObject::Create("Guard");
  auto& m = o.AddComponent<Machine>();
  ASSERT_TRUE(m.LoadFromJson(Guard));
  V states;
  for (const auto& s : m.States()) states.push_back(s->Name());
  EXPECT_EQ(states, (V{"Rest", "Idle", "Alert"}));
  const engine::State* idle = m.FindState("Idle");
  ASSERT_EQ(idle->ActionCount(), 2);
  // The data names this action by its alias "Tests.FsmProbe"; the type name read back is the main
  // one.
  EXPECT_EQ(idle->ActionAt(1)->TypeName(), "FsmProbe");
  // Fields through the registry, as the port reads and rewrites them.
  engine::Action* action = idle->ActionAt(0);
  engine::Instance view = action->Inspect();
  ASSERT_TRUE(view);
  EXPECT_EQ(view.Field("finishAfterFrames").Get<int>(), 2);
  // Setting a field through the view writes to the live action, not to a copy, as the cast below
  // confirms.
  EXPECT_TRUE(view.Field("label").Set(std::string("renamed")));
  EXPECT_EQ(static_cast<Probe*>(action)->label, "renamed");
}

TEST_F(LoadTest, BadDataGivesOneClearLineAndADefinedResult) {
  struct Case {
    const char* name;
    std::string text;
    // Whether LoadFromJson returns true. A bad detail, such as an unknown field or a missing start
    // state, still leaves a loaded machine, while broken JSON, an unknown key at the top or an
    // unknown variable type refuses the whole text.
    bool loads;
    LogLevel level;
    // Left empty where the number of lines is checked but not their wording.
    const char* line;
  };
  const Case cases[] = {
      {"unknown action type", R"({"states": [{"name": "S", "actions": [{"type": "NoSuchAction"}]}]})", true, LogLevel::Error,
       "Unknown action type \"NoSuchAction\" in state \"S\" of machine \"FSM\" on \"Bad\"; it does nothing"},
      {"unknown field", R"({"states": [{"name": "S", "actions": [{"type": "FsmProbe", "fields": {"lable": "x"}}]}]})", true,
       LogLevel::Warning, "Action \"FsmProbe\" in state \"S\" of machine \"FSM\" on \"Bad\": field \"lable\": unknown field of FsmProbe"},
      {"wrong literal kind", R"({"states": [{"name": "S", "actions": [{"type": "FsmProbe", "fields": {"finishOnEnter": 1}}]}]})",
       true, LogLevel::Warning,
       "Action \"FsmProbe\" in state \"S\" of machine \"FSM\" on \"Bad\": field \"finishOnEnter\": expects Boolean, got 1"},
      {"variable of the wrong kind", R"({"variables": [{"type": "int", "name": "N", "value": "three"}]})", true, LogLevel::Warning,
       "machine \"FSM\" on \"Bad\": variable \"N\": expects Int32, got \"three\""},
      {"missing start state", R"({"startState": "Nope", "states": [{"name": "S"}]})", true, LogLevel::Error,
       "machine \"FSM\" on \"Bad\": start state \"Nope\" does not exist"},
      {"transition to nowhere", R"({"states": [{"name": "S", "transitions": [{"event": "GO", "to": "Nowhere"}]}]})", true,
       LogLevel::Error, "machine \"FSM\" on \"Bad\": transition \"GO\" goes to unknown state \"Nowhere\""},
      {"not JSON", R"({"states": )", false, LogLevel::Error, ""},
      {"unknown key", R"({"statse": []})", false, LogLevel::Error, "Machine data \"(text)\": unknown key \"statse\""},
      {"unknown variable type", R"({"variables": [{"type": "double", "name": "D"}]})", false, LogLevel::Error,
       "Machine data \"(text)\", variable 0: unknown variable type \"double\""},
      {"number beyond a double", R"({"variables": [{"type": "float", "name": "F", "value": 1e400}]})", false, LogLevel::Error,
       ""},
      {"variable nested 5000 deep",
       R"({"variables": [{"type": "array", "elementType": "int", "name": "A", "value": )" + std::string(5000, '[') +
           std::string(5000, ']') + "}]}",
       false, LogLevel::Error, "Machine data \"(text)\" is not valid JSON: nested deeper than 512 levels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new engine and a cleared log make the count below belong to this row alone.
    engine::Engine::Init(Config());
    log.Clear();
    SceneObject& o = SceneObject::Create("Bad");
    auto& m = o.AddComponent<Machine>();
    EXPECT_EQ(m.LoadFromJson(c.text), c.loads);
    Frames(1);
    // This row also has its event sent, so that the transition is really tried; the single line
    // expected covers loading, the first frame and the send together.
    if (std::string(c.name) == "transition to nowhere") m.SendEvent("GO");
    // An assertion that stops the test, because the check after it reads the first text and must
    // not index an empty list.
    ASSERT_EQ(log.Count(c.level), 1) << testing::PrintToString(log.Texts());
    if (*c.line != '\0') {
      EXPECT_EQ(log.Texts(c.level)[0], c.line);
    }
  }
}

TEST_F(LoadTest, AnUnknownActionTypeBecomesAnInertActionThatFinishesAtOnce) {
  SceneObject& o = SceneObject::Create("Bad");
  auto& m = o.AddComponent<Machine>();
  ASSERT_TRUE(m.LoadFromJson(R"({"states": [
      {"name": "S", "actions": [{"type": "NoSuchAction", "fields": {"x": 1}}], "transitions": [{"event": "FINISHED", "to": "T"}]},
      {"name": "T"}]})"));
  EXPECT_EQ(m.FindState("S")->ActionAt(0)->TypeName(), "NoSuchAction");
  // One frame is enough: the inert action finishes at once, which raises FINISHED and takes the
  // machine to T.
  Frames(1);
  EXPECT_EQ(m.ActiveStateName(), "T");
}

TEST_F(LoadTest, AMachineUsesTheSharedGraphOfItsTemplate) {
  // Written into the test's data folder, which Config passes to the engine; the machine names its
  // template by the same relative path.
  Write("machines/Crawler.json", R"({"startState": "Walk", "events": ["TURN"],
      "variables": [{"type": "float", "name": "Speed", "value": 1}],
      "states": [{"name": "Walk", "actions": [{"type": "FsmProbe", "fields": {"label": "walk"}}],
                  "transitions": [{"event": "TURN", "to": "Turn"}]},
                 {"name": "Turn"}]})");
  SceneObject& o = SceneObject::Create("Crawler");
  auto& m = o.AddComponent<Machine>();
  // The machine brings no states of its own, so Walk and Turn come from the template, while its
  // own Speed of 3 wins over the template's 1.
  ASSERT_TRUE(m.LoadFromJson(R"({"name": "Crawler", "template": "machines/Crawler.json",
      "variables": [{"type": "float", "name": "Speed", "value": 3}]})"));
  ASSERT_NE(m.Template(), nullptr);
  EXPECT_EQ(m.Template()->events, V{"TURN"});
  EXPECT_FLOAT_EQ(m.Variables().GetFloat("Speed"), 3.0f);
  Frames(1);
  EXPECT_EQ(m.ActiveStateName(), "Walk");
  m.SendEvent("TURN");
  EXPECT_EQ(m.ActiveStateName(), "Turn");
}

TEST_F(LoadTest, CopiesRebuildTheGraphWithReferencesIntoTheirOwnTree) {
  // Kept inactive so that the original never wakes. Its probe has the same label as the copy's, so
  // any call on it would show up as extra lines in the journal at the end.
  SceneObject& spawner = Inactive("Spawner");
  SceneObject& eye = SceneObject::Create("Eye");
  eye.Transform().SetParent(&spawner.Transform());
  SceneObject& outside = SceneObject::Create("Outside");
  auto& m = spawner.AddComponent<Machine>();
  ASSERT_TRUE(m.LoadFromJson(R"({"name": "Spawn Control", "variables": [
      {"type": "gameObject", "name": "Eye", "value": {"ref": "Spawner/Eye"}},
      {"type": "gameObject", "name": "Outside", "value": {"ref": "Outside"}}],
      "states": [{"name": "Idle", "actions": [{"type": "FsmProbe", "fields": {"label": "copy"}}]}]})"));
  SceneObject& copy = engine::Instantiate(spawner);
  Machine* cm = copy.Get<Machine>();
  ASSERT_NE(cm, nullptr);
  EXPECT_EQ(cm->Name(), "Spawn Control");  // named before the copy builds its graph
  copy.SetActive(true);
  EXPECT_EQ(cm->Name(), "Spawn Control");
  ASSERT_EQ(copy.Transform().ChildCount(), 1);
  SceneObject& copiedEye = copy.Transform().Child(0)->Object();
  // Eye lies below the spawner, so the copy's variable points at the copied child; Outside is not
  // part of the copied tree and stays the same object.
  EXPECT_EQ(cm->Variables().GetGameObject("Eye"), &copiedEye);
  EXPECT_EQ(cm->Variables().GetGameObject("Outside"), &outside);
  Frames(1);
  EXPECT_EQ(cm->ActiveStateName(), "Idle");
  EXPECT_FALSE(m.Started());
  EXPECT_EQ(Take(), (V{"copy.Preprocess", "copy.Wake", "copy.Enter", "copy.Frame"}));
}

TEST_F(LoadTest, ErrorCheckRunsOnceAtCreationAndItsTextIsLogged) {
  SceneObject& o = Inactive("Hitter");
  auto& m = o.AddComponent<Machine>();
  // The object has to be inactive here: on a created machine the probe would wake inside AddProbe,
  // before its problem text is set.
  fsmtest::AddProbe(m.AddState("S"), "checked").problem = "Owner requires a RigidBody2D or Collider2D!\n";
  o.SetActive(true);
  Frames(2);
  // The trailing newline of the text is not logged, and two frames of running add no second line.
  EXPECT_EQ(log.Texts(LogLevel::Error),
            (V{"FsmProbe in state \"S\" of machine \"FSM\" on \"Hitter\": Owner requires a RigidBody2D or Collider2D!"}));
}

TEST_F(LoadTest, DataIsRefusedOnceTheMachineHasStarted) {
  SceneObject& o = SceneObject::Create("Guard");
  auto& m = o.AddComponent<Machine>();
  ASSERT_TRUE(m.LoadFromJson(Guard));
  // This frame starts the machine. Until then loading is accepted even on an active object, as the
  // line above shows.
  Frames(1);
  EXPECT_FALSE(m.LoadFromJson(R"({"states": [{"name": "Other"}]})"));
  // The refused data changes nothing: the machine remains in the state it had reached.
  EXPECT_EQ(m.ActiveStateName(), "Idle");
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

}  // namespace
