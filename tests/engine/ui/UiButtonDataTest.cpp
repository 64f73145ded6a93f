/*
 * Writes small scene files into a data folder, loads them through the scene loader and checks that
 * listeners declared in JSON end up calling methods on a reflected component. LoadButton and
 * LoadTrigger splice a JSON fragment into a fixed scene, load it, run a frame and report whether
 * the scene can then be found by name, so accepted and refused data take the same path. Accepted
 * cases press the button or run the trigger and compare the target's call list; refused cases
 * expect exactly one logged error. The last test copies a loaded tree and checks which object each
 * listener then calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiEventTrigger.h"
#include "tests/support/DataFolder.h"
#include "tests/support/TestWorld.h"

namespace uitest {

// Receiver of the listeners under test. Each method appends its name, and its argument if it has
// one, so a single vector shows what ran, in which order and with what value. The three signatures
// cover no argument, an int and a string.
class ClickTarget final : public engine::Component {
 public:
  std::vector<std::string> calls;
  void Open() { calls.push_back("Open"); }
  void SetCount(int v) { calls.push_back("SetCount " + std::to_string(v)); }
  void SetTitle(std::string_view v) { calls.push_back("SetTitle " + std::string(v)); }
};

}  // namespace uitest

// Scene data spells this type "uitest.ClickTarget" and names the methods as plain strings, so
// renaming the type or a method here means changing the JSON fragments too.
REFLECT_TYPE(uitest::ClickTarget, engine::Component) {
  REFLECT_METHOD(Open);
  REFLECT_METHOD(SetCount);
  REFLECT_METHOD(SetTitle);
}

namespace {

class UiButtonDataTest : public testsupport::EngineTest {
 protected:
  // Keeps the base configuration and replaces only the data folder, so that a scene loaded as
  // "Menu" comes from the scenes/Menu.json a test has just written. `data` is a member of this
  // class and is therefore constructed before this override can be reached.
  engine::EngineConfig Config() override {
    engine::EngineConfig config = EngineTest::Config();
    config.dataFolder = data.Path();
    return config;
  }
  // Loads a scene whose button carries `onClick`; true when the file was accepted.
  bool LoadButton(const std::string& onClick) {
    // The fragment is pasted in unquoted as the value of onClick, so the caller supplies raw JSON,
    // normally a whole array, and may also pass a wrong shape. The button "Start" is a child of
    // "Menu", which holds the ClickTarget that a ref to "Menu" leads to.
    data.Write("scenes/Menu.json", R"({"objects": [
      {"name": "Menu", "components": [{"type": "uitest.ClickTarget"}],
       "children": [{"name": "Start", "components": [{"type": "UiButton", "fields": {"interactable": true,
         "onClick": )" + onClick + R"(}}]}]}]})");
    // The outcome is read by looking the scene up after a frame has run, not from the Load call
    // itself.
    engine::Scenes::Load("Menu", engine::LoadMode::Additive);
    Frames(1);
    return engine::Scenes::ByName("Menu") != nullptr;
  }

  // Loads a scene whose button row carries an event trigger of `fields`; true when accepted.
  bool LoadTrigger(const std::string& fields) {
    // Here the fragment is the complete "fields" object and not one value inside it, which lets a
    // case use a field name the trigger does not have.
    data.Write("scenes/Options.json", R"({"objects": [
      {"name": "Menu", "components": [{"type": "uitest.ClickTarget"}],
       "children": [{"name": "Game", "components": [{"type": "UiEventTrigger", "fields": )" +
               fields + R"(}]}]}]})");
    engine::Scenes::Load("Options", engine::LoadMode::Additive);
    Frames(1);
    return engine::Scenes::ByName("Options") != nullptr;
  }

  testsupport::DataFolder data{"ui-button"};
};

TEST_F(UiButtonDataTest, AButtonFromSceneDataCallsItsListenersInOrder) {
  // Only the first listener names a component; the other two give just the object and the method,
  // and still reach ClickTarget.
  ASSERT_TRUE(LoadButton(R"([
      {"target": {"ref": "Menu"}, "component": "uitest.ClickTarget", "method": "Open"},
      {"target": {"ref": "Menu"}, "method": "SetCount", "argument": 3},
      {"target": {"ref": "Menu"}, "method": "SetTitle", "argument": "Options"}])"))
      << testing::PrintToString(log.Texts());
  engine::SceneObject* start = engine::World::FindByPath("Menu/Start");
  ASSERT_NE(start, nullptr);
  auto* target = engine::World::FindByPath("Menu")->Get<uitest::ClickTarget>();
  // Pressing directly needs no event system or mouse input, so the test covers only the listeners
  // built from data.
  start->Get<engine::UiButton>()->Press();
  EXPECT_EQ(target->calls, (std::vector<std::string>{"Open", "SetCount 3", "SetTitle Options"}));
}

TEST_F(UiButtonDataTest, ABadListenerRefusesTheScene) {
  // In order: an object instead of a list, no method, an empty method, a ref to an object not in
  // the scene, a target that is a bare string, a numeric component, an array argument, and two
  // integers an int cannot hold. 5000000000 exceeds 2147483647, and 18446744073709551615 is 2^64 -
  // 1, which does not fit a signed 64-bit value either.
  const char* cases[] = {
      R"({"method": "Open"})",
      R"([{"target": {"ref": "Menu"}}])",
      R"([{"target": {"ref": "Menu"}, "method": ""}])",
      R"([{"target": {"ref": "Nowhere"}, "method": "Open"}])",
      R"([{"target": "Menu", "method": "Open"}])",
      R"([{"target": {"ref": "Menu"}, "component": 4, "method": "Open"}])",
      R"([{"target": {"ref": "Menu"}, "method": "SetCount", "argument": [1]}])",
      R"([{"target": {"ref": "Menu"}, "method": "SetCount", "argument": 5000000000}])",
      R"([{"target": {"ref": "Menu"}, "method": "SetCount", "argument": 18446744073709551615}])",
  };
  for (const char* onClick : cases) {
    SCOPED_TRACE(onClick);
    // Cleared per case so that the count of one error below belongs to this case alone. Every
    // round rewrites the same file and looks up the same scene name, so a case that was wrongly
    // accepted could also affect the cases after it.
    log.Clear();
    EXPECT_FALSE(LoadButton(onClick));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << testing::PrintToString(log.Texts());
  }
}

// Each entry runs its own listeners, in order, on its own event only; an entry may have none.
TEST_F(UiButtonDataTest, AnEventTriggerFromSceneDataRunsEachEntrysListenersOnItsEvent) {
  ASSERT_TRUE(LoadTrigger(R"({"entries": [
      {"event": "Submit",
       "listeners": [{"target": {"ref": "Menu"}, "component": "uitest.ClickTarget", "method": "Open"},
                     {"target": {"ref": "Menu"}, "method": "SetCount", "argument": 3}]},
      {"event": "Select"},
      {"event": "Cancel", "listeners": [{"target": {"ref": "Menu"}, "method": "SetTitle", "argument": "Back"}]},
      {"event": "Submit", "listeners": [{"target": {"ref": "Menu"}, "method": "SetCount", "argument": 4}]}]})"))
      << testing::PrintToString(log.Texts());
  auto* trigger = engine::World::FindByPath("Menu/Game")->Get<engine::UiEventTrigger>();
  auto* target = engine::World::FindByPath("Menu")->Get<uitest::ClickTarget>();
  ASSERT_NE(trigger->Entries(), nullptr);
  EXPECT_EQ(trigger->Entries()->size(), 4u);
  // Run returns the number of entries that matched, not of listeners called: the Select entry has
  // no listeners, yet counts as 1. Submit below gives 2 for its two entries although three
  // listeners run.
  EXPECT_EQ(trigger->Run(engine::UiTriggerType::Select), 1);
  EXPECT_TRUE(target->calls.empty());
  EXPECT_EQ(trigger->Run(engine::UiTriggerType::Submit), 2);
  EXPECT_EQ(target->calls, (std::vector<std::string>{"Open", "SetCount 3", "SetCount 4"}));
  EXPECT_EQ(trigger->RunCancel(), 1);
  // The list still holds the three Submit calls, so only its last element is compared.
  EXPECT_EQ(target->calls.back(), "SetTitle Back");
  // Index 1 is the second listener within the first entry, not the second entry.
  EXPECT_EQ(trigger->Entries()->front().callback.PersistentMethodName(1), "SetCount");
}

TEST_F(UiButtonDataTest, ABadTriggerEntryRefusesTheScene) {
  // In order: entries given as an object, an entry without an event, an unknown event name, a
  // number as event, an entry that is a bare string, listeners given as an object, a listener
  // whose ref is not in the scene, and an unknown field name.
  const char* cases[] = {
      R"({"entries": {"event": "Submit"}})",
      R"({"entries": [{"listeners": []}]})",
      R"({"entries": [{"event": "Click"}]})",
      R"({"entries": [{"event": 8}]})",
      R"({"entries": ["Submit"]})",
      R"({"entries": [{"event": "Submit", "listeners": {"method": "Open"}}]})",
      R"({"entries": [{"event": "Submit", "listeners": [{"target": {"ref": "Nowhere"}, "method": "Open"}]}]})",
      R"({"triggers": []})",
  };
  for (const char* fields : cases) {
    SCOPED_TRACE(fields);
    log.Clear();
    EXPECT_FALSE(LoadTrigger(fields));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << testing::PrintToString(log.Texts());
  }
}

}  // namespace

// A copied menu's buttons call into the copy, and calls aimed outside the tree stay there;
// an event trigger's bound entries come along, listeners added by code do not.
TEST_F(UiButtonDataTest, ACopiedTreeKeepsItsBoundListenersPointingIntoTheCopy) {
  // "Outside" is a second root beside "Menu", so copying "Menu" leaves it out; the button has one
  // listener aimed inside the copied tree and one aimed outside it.
  data.Write("scenes/Menu.json", R"({"objects": [
      {"name": "Outside", "components": [{"type": "uitest.ClickTarget"}]},
      {"name": "Menu", "components": [{"type": "uitest.ClickTarget"}],
       "children": [{"name": "Start", "components": [{"type": "UiButton", "fields": {"interactable": true,
         "onClick": [{"target": {"ref": "Menu"}, "method": "Open"},
                     {"target": {"ref": "Outside"}, "method": "SetCount", "argument": 7}]}}]}]}]})");
  engine::Scenes::Load("Menu", engine::LoadMode::Additive);
  Frames(1);
  engine::SceneObject* menu = engine::World::FindByPath("Menu");
  ASSERT_NE(menu, nullptr);
  auto& trigger = menu->AddComponent<engine::UiEventTrigger>();
  engine::UiPersistentListener bound;
  // Bound to the root of the tree that is about to be copied, so the copy's entry must lead to the
  // copy. The String mode goes with the string argument that SetTitle takes.
  bound.target = engine::Ref<engine::SceneObject>(menu);
  bound.methodName = "SetTitle";
  bound.mode = engine::UiListenerMode::String;
  bound.argument = engine::Variant(std::string("Copy"));
  trigger.AddEntry(engine::UiTriggerType::Submit).callback.AddPersistentListener(bound);
  int codeCalls = 0;
  trigger.AddEntry(engine::UiTriggerType::Submit).callback.AddListener([&codeCalls] { ++codeCalls; });

  engine::SceneObject& copy = engine::Instantiate(*menu);
  Frames(1);
  auto* original = menu->Get<uitest::ClickTarget>();
  auto* copied = copy.Get<uitest::ClickTarget>();
  auto* outside = engine::World::FindByPath("Outside")->Get<uitest::ClickTarget>();
  // Child 0 is the copy's own "Start" button. Starting from the returned reference makes sure that
  // the original's button is not the one pressed.
  copy.Transform().Child(0)->Object().Get<engine::UiButton>()->Press();
  EXPECT_EQ(copied->calls, (std::vector<std::string>{"Open"}));
  EXPECT_TRUE(original->calls.empty());
  EXPECT_EQ(outside->calls, (std::vector<std::string>{"SetCount 7"}));

  auto* copiedTrigger = copy.Get<engine::UiEventTrigger>();
  ASSERT_NE(copiedTrigger, nullptr);
  ASSERT_NE(copiedTrigger->Entries(), nullptr);
  // Both entries are copied, so the count is 2, but the second arrives without its lambda:
  // codeCalls stays 0. "Open" in the list below comes from the earlier button press.
  EXPECT_EQ(copiedTrigger->Run(engine::UiTriggerType::Submit), 2);
  EXPECT_EQ(copied->calls, (std::vector<std::string>{"Open", "SetTitle Copy"}));
  EXPECT_EQ(codeCalls, 0);
  EXPECT_TRUE(original->calls.empty());
}
