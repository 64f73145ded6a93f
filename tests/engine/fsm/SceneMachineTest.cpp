/*
 * Loads machines from scene files written by the test itself, and checks both good data and two
 * kinds of bad data. LoadFile takes the text through the real path: file, additive load, one
 * frame, lookup by name. A null result means that the scene was refused, and the log then tells
 * why.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/scene/Scenes.h"
#include "tests/engine/fsm/FsmTestKit.h"

namespace {

using engine::LogLevel;
using engine::Machine;
using engine::SceneObject;
using V = std::vector<std::string>;

// Lamp is a variable that refers to a child listed further down in the same file, so the reference
// can be resolved only once that child exists. The lamp starts inactive, which lets the test see
// the action of the Open state at work.
constexpr const char* Room = R"({"objects": [
  {"name": "Door", "components": [{"type": "Machine", "fields": {
     "name": "Door Control", "startState": "Closed",
     "variables": [{"type": "gameObject", "name": "Lamp", "value": {"ref": "Door/Lamp"}}],
     "states": [
       {"name": "Closed", "actions": [{"type": "FsmProbe", "fields": {"label": "closed"}}],
        "transitions": [{"event": "OPEN", "to": "Open"}]},
       {"name": "Open", "actions": [{"type": "ActivateObject",
          "fields": {"gameObject": {"option": 1, "gameObject": {"var": "Lamp"}}, "activate": true}}]}]}},
     {"type": "Machine", "fields": {"name": "Sleeper", "enabled": false, "states": [{"name": "Zzz"}]}}],
   "children": [{"name": "Lamp", "active": false}]}
]})";

class SceneMachineTest : public fsmtest::FsmTest {
 protected:
  engine::Scene* LoadFile(const std::string& name, const std::string& text) {
    Write("scenes/" + name + ".json", text);
    engine::Scenes::Load(name, engine::LoadMode::Additive);
    // The scene is looked up after a frame has run. Its objects are awake by then, but their
    // machines have not started.
    Frames(1);
    return engine::Scenes::ByName(name);
  }
};

TEST_F(SceneMachineTest, AMachineComponentOfASceneFileReadsItsMachineData) {
  // Prints the log on failure, since a refused scene gives the reason there.
  ASSERT_NE(LoadFile("Room", Room), nullptr) << testing::PrintToString(log.Texts());
  SceneObject* door = engine::World::FindByPath("Door");
  ASSERT_NE(door, nullptr);
  Machine* control = Machine::Locate(door, "Door Control");
  Machine* sleeper = Machine::Locate(door, "Sleeper");
  ASSERT_NE(control, nullptr);
  ASSERT_NE(sleeper, nullptr);
  EXPECT_FALSE(sleeper->Enabled());
  SceneObject* lamp = engine::World::FindByPath("Door/Lamp");
  EXPECT_EQ(control->Variables().GetGameObject("Lamp"), lamp);
  // Created at activation (woken), started the frame after.
  EXPECT_EQ(Take(), (V{"closed.Preprocess", "closed.Wake"}));
  Frames(1);
  EXPECT_EQ(control->ActiveStateName(), "Closed");
  EXPECT_FALSE(sleeper->Started());
  // Open is entered inside this call and its action runs on entry, so the lamp is active without
  // another frame.
  control->SendEvent("OPEN");
  EXPECT_TRUE(lamp->OwnActive());
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

TEST_F(SceneMachineTest, BadMachineDataInASceneFile) {
  // An unknown action type is logged and made inert; the scene loads.
  ASSERT_NE(LoadFile("Odd", R"({"objects": [{"name": "A", "components": [{"type": "Machine", "fields": {
      "states": [{"name": "S", "actions": [{"type": "NoSuchAction"}]}]}}]}]})"),
            nullptr);
  // Comparing the whole list also proves that there is exactly one error.
  EXPECT_EQ(log.Texts(LogLevel::Error), (V{"Unknown action type \"NoSuchAction\" in state \"S\" of machine \"FSM\" on \"A\"; it does nothing"}));
  // Broken structure refuses the file with one line naming the component.
  log.Clear();
  EXPECT_EQ(LoadFile("Broken", R"({"objects": [{"name": "B", "components": [{"type": "Machine", "fields": {
      "states": [{"actions": []}]}}]}]})"),
            nullptr);
  bool named = false;
  for (const std::string& t : log.Texts(LogLevel::Error)) {
    // Searches for a part of the line, so other text around it does not matter.
    named = named || t.find("component \"Machine\": Machine data \"B\", state 0: a state needs a \"name\" text") != std::string::npos;
  }
  EXPECT_TRUE(named) << testing::PrintToString(log.Texts());
}

}  // namespace
