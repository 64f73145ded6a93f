/*
 * Checks that registers described in scene files behave like those built in code: they resolve
 * their target machine, deliver to it, and drop out of the subscription table when the scene is
 * unloaded. Load writes the JSON into the fixture's data folder, loads it by name and runs two
 * frames before the test looks at the objects. The engine is configured to read from that same
 * folder. The last test also writes a machine template, which has to be there before the scene
 * that names it is loaded.
 */
#include <stdlib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/scene/Scenes.h"
#include "foundation/EventRegister.h"
#include "tests/foundation/FsmBridgeKit.h"
#include "tests/support/DataFolder.h"

namespace bridgetest {
namespace {

using Strings = std::vector<std::string>;

// A menu with two machines and a register aimed at the second; a button whose machine sends
// the register's event when it receives "CLICK"; a lamp whose register has no target.
constexpr const char* Room = R"({"objects": [
  {"name": "Menu", "components": [
     {"type": "Machine", "fields": {"name": "Other", "startState": "Idle", "states": [
        {"name": "Idle", "transitions": [{"event": "ACTIVATE MENU BLANKER", "to": "Hit"}]},
        {"name": "Hit", "actions": [{"type": "BridgeNote", "fields": {"text": "other"}}]}]}},
     {"type": "Machine", "fields": {"name": "Blanker", "startState": "Idle", "states": [
        {"name": "Idle", "transitions": [{"event": "ACTIVATE MENU BLANKER", "to": "Shown"}]},
        {"name": "Shown", "actions": [{"type": "BridgeNote", "fields": {"text": "blanker"}}],
         "transitions": [{"event": "ACTIVATE MENU BLANKER", "to": "Shown"}]}]}},
     {"type": "EventRegister", "fields": {"subscribedEvent": "ACTIVATE MENU BLANKER",
        "targetFsm": {"ref": "Menu", "component": "Machine", "index": 1}}}]},
  {"name": "Lamp", "components": [
     {"type": "Machine", "fields": {"name": "Lamp", "startState": "Off", "states": [
        {"name": "Off", "transitions": [{"event": "ACTIVATE MENU BLANKER", "to": "On"}]},
        {"name": "On", "actions": [{"type": "BridgeNote", "fields": {"text": "lamp"}}],
         "transitions": [{"event": "ACTIVATE MENU BLANKER", "to": "On"}]}]}},
     {"type": "EventRegister", "fields": {"subscribedEvent": "ACTIVATE MENU BLANKER"}}]},
  {"name": "Button", "components": [
     {"type": "Machine", "fields": {"name": "Click", "startState": "Idle", "states": [
        {"name": "Idle", "transitions": [{"event": "CLICK", "to": "Send"}]},
        {"name": "Send", "actions": [{"type": "SendEventToRegisterV2",
           "fields": {"EventName": "ACTIVATE MENU BLANKER", "ExcludeTarget": {"option": 1, "gameObject": {"ref": "Lamp"}}}}]}]}}]}
]})";

class EventRegisterSceneTest : public BridgeTest {
 protected:
  // Starts from the base settings and changes only the folder. It reads data_, so it must not run
  // before the fixture is constructed.
  engine::EngineConfig Config() override {
    engine::EngineConfig config = BridgeTest::Config();
    config.dataFolder = data_.Path();
    return config;
  }
  void Write(const std::string& relative, const std::string& text) { data_.Write(relative, text); }
  // The name serves twice: "Room" becomes the file scenes/Room.json and is also what Scenes::Load
  // looks up.
  void Load(const std::string& name, const std::string& text) {
    Write("scenes/" + name + ".json", text);
    engine::Scenes::Load(name, engine::LoadMode::Additive);
    Frames(2);
  }

 private:
  testsupport::DataFolder data_{"register"};
};

TEST_F(EventRegisterSceneTest, RegistersFromSceneDataDeliverToTheirTargets) {
  Load("Room", Room);
  ASSERT_NE(engine::World::FindByPath("Menu"), nullptr) << testing::PrintToString(log.Texts());
  // Drops whatever was noted during loading, so the next comparison sees only the deliveries of
  // this test.
  Take();
  EventRegister::SendEvent("ACTIVATE MENU BLANKER");
  // Index 1 in the reference picks the second machine of Menu, counting from zero. The lamp's
  // register names no target and passes the event to the machine on its own object.
  EXPECT_EQ(Take(), (Strings{"blanker", "lamp"}));  // the menu's other machine is not the target

  // Sent from the button's machine, leaving out the lamp.
  FSMUtility::SendEventToGameObject(engine::World::FindByPath("Button"), "CLICK");
  // Shown and On both have a transition to themselves, so a second event enters them again and
  // writes another note. The lamp's silence is therefore due to the exclusion, not to its machine
  // being in On already.
  EXPECT_EQ(Take(), Strings{"blanker"});
  // A bad reference or field could be logged while the deliveries still look right, so the log is
  // checked too.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << testing::PrintToString(log.Texts());
}

TEST_F(EventRegisterSceneTest, UnloadingTheSceneEmptiesTheRegister) {
  Load("Room", Room);
  const int32_t hash = EventRegister::GetEventHashCode("ACTIVATE MENU BLANKER");
  ASSERT_NE(EventRegister::SubscribersOf(hash), nullptr);
  // Two registers, on Menu and Lamp; Button only sends.
  EXPECT_EQ(EventRegister::SubscribersOf(hash)->size(), 2u);
  ASSERT_TRUE(engine::Scenes::UnloadNow("Room"));
  Frames(2);
  // The list itself must be gone, not merely empty: SubscribersOf returns null once the last
  // register has left.
  EXPECT_EQ(EventRegister::SubscribersOf(hash), nullptr);
}

TEST_F(EventRegisterSceneTest, EditorCheckReadsTheSharedTemplateOfTheTarget) {
  // ALERT stands in the template's event list and WAKE only in a transition, while the scene gives
  // the machine's own list just OWN. The three checks at the end can thus tell which source was
  // read.
  Write("machines/Guard.json", R"({"name": "Guard", "events": ["ALERT"], "states": [
      {"name": "Idle", "transitions": [{"event": "WAKE", "to": "Idle"}]}]})");
  Load("Post", R"({"objects": [{"name": "Post", "components": [
      {"type": "Machine", "fields": {"name": "Guard", "template": "machines/Guard.json", "events": ["OWN"]}},
      {"type": "EventRegister", "fields": {"subscribedEvent": "ALERT",
         "targetFsm": {"ref": "Post", "component": "Machine"}}}]}]})");
  engine::SceneObject* post = engine::World::FindByPath("Post");
  ASSERT_NE(post, nullptr) << testing::PrintToString(log.Texts());
  EventRegister* r = post->Get<EventRegister>();
  ASSERT_NE(r, nullptr);
  // Without a resolved target the checks below would have no machine to ask and could give no
  // verdict.
  ASSERT_NE(r->targetFsm.Get(), nullptr);
  EXPECT_EQ(r->IsEventValid("ALERT"), std::optional<bool>(true));
  EXPECT_EQ(r->IsEventValid("WAKE"), std::optional<bool>(true));  // declared by a transition
  EXPECT_EQ(r->IsEventValid("OWN"), std::optional<bool>(false));  // the template is what runs
}

}  // namespace
}  // namespace bridgetest
