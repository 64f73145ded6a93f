/*
 * Builds a state's action and transition lists and answers the machine's queries on them.
 */
#include "engine/fsm/State.h"

#include "engine/fsm/Machine.h"

namespace engine {

Action& State::AddAction(std::unique_ptr<Action> action) {
  Action& added = *action;
  added.machine_ = machine_;
  added.state_ = this;
  // Taken before the push, so the first action gets index 0.
  added.index_ = ActionCount();
  actions_.push_back(std::move(action));
  if (machine_->woken_) machine_->WakeAction(added);
  return added;
}

void State::AddTransition(std::string_view event, std::string_view to) {
  transitions_.push_back(Transition{machine_->DeclareEvent(event), std::string(to), nullptr});
}

const Transition* State::FindTransition(EventId event) const {
  for (const Transition& t : transitions_) {
    // With two transitions for one event, the first added wins.
    if (t.event == event) return &t;
  }
  return nullptr;
}

bool State::AllFinished() const {
  for (const auto& a : actions_) {
    if (a->enabled && !a->finished) return false;
  }
  // A state with no enabled actions also counts as finished.
  return true;
}

}  // namespace engine
