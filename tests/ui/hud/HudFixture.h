#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/State.h"

namespace hudtest {

// Writes its text to a journal on entry and finishes.
class Note final : public engine::Action {
 public:
  std::vector<std::string>* journal = nullptr;
  std::string text;
  void OnEnter() override {
    if (journal != nullptr) journal->push_back(text);
    Finish();
  }
};

// A machine on `object` that notes each of `events` it receives, from any state, as
// prefix + event.
inline engine::Machine& NotingMachine(engine::SceneObject& object, const std::string& name,
                                      std::initializer_list<const char*> events, std::vector<std::string>& journal,
                                      const std::string& prefix = "") {
  engine::Machine& machine = object.AddComponent<engine::Machine>();
  machine.SetName(name);
  machine.AddState("Idle");
  for (const char* event : events) {
    Note& note = machine.AddState(event).Add<Note>();
    note.journal = &journal;
    note.text = prefix + event;
    machine.AddGlobalTransition(event, event);
  }
  machine.SetStartState("Idle");
  return machine;
}

}  // namespace hudtest
