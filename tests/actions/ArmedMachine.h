#pragma once

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/State.h"
#include "tests/support/TestWorld.h"

namespace actionstest {

// An object built inactive with a machine that idles until Go(): set the action up between
// Arm and Go, so its parameters bind to the machine's variables when the object wakes. Go()
// wakes it, lets it start and enters "Act" from outside any frame, so the entry can be read
// before the first frame of the stay. "Act" goes to "Done" on "STOP" or "DONE" and back to
// "Idle" on "LEAVE".
class ArmedMachineTest : public testsupport::EngineTest {
 protected:
  engine::SceneObject& Inactive(const std::string& name) {
    engine::SceneObject& o = engine::SceneObject::Create(name);
    o.SetActive(false);
    return o;
  }
  template <class A>
  A& Arm(engine::SceneObject& o) {
    owner_ = &o;
    machine_ = &o.AddComponent<engine::Machine>();
    machine_->AddState("Idle").AddTransition("GO", "Act");
    engine::State& act = machine_->AddState("Act");
    act.AddTransition("STOP", "Done");
    act.AddTransition("DONE", "Done");
    act.AddTransition("LEAVE", "Idle");
    machine_->AddState("Done");
    return act.Add<A>();
  }
  engine::Machine& M() { return *machine_; }
  engine::VariableTable& Vars() { return machine_->Variables(); }
  void Go() {
    owner_->SetActive(true);
    Frames(1);
    machine_->SendEvent("GO");
  }
  std::string StateName() const { return std::string(machine_->ActiveStateName()); }

 private:
  engine::SceneObject* owner_ = nullptr;
  engine::Machine* machine_ = nullptr;
};

}  // namespace actionstest
