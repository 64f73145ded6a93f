#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/State.h"
#include "flow/GameManager.h"
#include "foundation/CoreLoop.h"
#include "persistence/Platform.h"
#include "persistence/PlayerData.h"
#include "tests/support/TestWorld.h"

namespace actionstest {

// One machine under test: "Idle" goes to "Act" on "GO"; "Act" runs the action and leads, for
// each listed event, to a state of that name, which goes back to "Act" on "GO" (so the action
// runs again) and to "Idle" on "LEAVE". The object is built inactive: set the action up
// between Arm and Go, so its parameters bind to the machine's variables when the object wakes.
class FlowActionsTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    PlayerData::instance(nullptr);
    CoreLoop::Init();
    Platform::Init();
  }
  void TearDown() override {
    PlayerData::instance(nullptr);
    EngineTest::TearDown();
  }

  template <class A>
  A& Arm(std::initializer_list<const char*> events, const std::string& name = "Enemy_1") {
    owner_ = &engine::SceneObject::Create(name);
    owner_->SetActive(false);
    machine_ = &owner_->AddComponent<engine::Machine>();
    machine_->SetName("Control");
    machine_->AddState("Idle").AddTransition("GO", "Act");
    engine::State& act = machine_->AddState("Act");
    act.AddTransition("LEAVE", "Idle");
    for (const char* event : events) {
      act.AddTransition(event, event);
      engine::State& noted = machine_->AddState(event);
      noted.AddTransition("GO", "Act");
      noted.AddTransition("LEAVE", "Idle");
    }
    return act.Add<A>();
  }
  // Wakes the object, lets the machine start idle and enters "Act" from outside any frame.
  void Go() {
    owner_->SetActive(true);
    Frames(1);
    machine_->SendEvent("GO");
  }
  // Back into "Act" from a noted state: the action runs again.
  void Again() { machine_->SendEvent("GO"); }
  std::string StateName() const { return std::string(machine_->ActiveStateName()); }
  engine::SceneObject& Owner() { return *owner_; }
  engine::Machine& M() { return *machine_; }
  engine::VariableTable& Vars() { return machine_->Variables(); }

  // A game manager on its own object with fresh player data.
  GameManager& MakeManager() {
    engine::SceneObject& object = engine::SceneObject::Create("_GameManager");
    manager_ = &object.AddComponent<GameManager>();
    manager_->playerData = std::make_shared<PlayerData>();
    PlayerData::instance(manager_->playerData);
    return *manager_;
  }
  PlayerData& Data() { return *manager_->playerData; }

 private:
  engine::SceneObject* owner_ = nullptr;
  engine::Machine* machine_ = nullptr;
  GameManager* manager_ = nullptr;
};

}  // namespace actionstest
