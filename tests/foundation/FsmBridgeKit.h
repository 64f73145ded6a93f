#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/Machine.h"
#include "foundation/FSMUtility.h"
#include "persistence/StaticVariableList.h"
#include "tests/support/TestWorld.h"

namespace bridgetest {

// Texts the Note actions wrote, in order.
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

// Writes `text` to the journal on entry and finishes. Registered as "BridgeNote".
class Note : public engine::Action {
 public:
  std::string text;
  void OnEnter() override {
    Journal().push_back(text);
    Finish();
  }
};

// A machine that notes `label` each time it receives `event` (from any state).
inline std::string NotingMachine(std::string_view name, std::string_view label, std::string_view event = "PING") {
  const std::string e(event);
  return R"({"name": ")" + std::string(name) + R"(", "startState": "Idle", "states": [)" +
         R"({"name": "Idle", "transitions": [{"event": ")" + e + R"(", "to": "Hit"}]},)" +
         R"({"name": "Hit", "actions": [{"type": "BridgeNote", "fields": {"text": ")" + std::string(label) +
         R"("}}], "transitions": [{"event": ")" + e + R"(", "to": "Hit"}]}]})";
}

class BridgeTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Journal().clear();
    FSMUtility::ResetWarnings();
    StaticVariableList::Discard();
  }

  // An object under `parent` (or at the root), built inactive and activated by the caller.
  static engine::SceneObject& Make(const std::string& name, engine::SceneObject* parent = nullptr) {
    engine::SceneObject& o = engine::SceneObject::CreateIn(engine::World::ActiveScene(), name, true);
    if (parent != nullptr) o.Transform().SetParent(&parent->Transform());
    return o;
  }

  // A machine from JSON data on the object; it starts on the next frame.
  static engine::Machine& AddMachine(engine::SceneObject& object, const std::string& json) {
    engine::Machine& m = object.AddComponent<engine::Machine>();
    EXPECT_TRUE(m.LoadFromJson(json)) << json;
    return m;
  }

  static std::vector<std::string> Take() {
    std::vector<std::string> out = Journal();
    Journal().clear();
    return out;
  }
};

}  // namespace bridgetest
