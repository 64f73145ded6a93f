#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/fsm/Action.h"
#include "engine/fsm/Transition.h"

namespace engine {

class Machine;

// One state of a machine: a name (case-sensitive), an ordered action list and transitions by
// event. Owned by its machine; states, their actions and transitions are fixed once the
// machine has started.
class State {
 public:
  State(engine::Machine& machine, std::string name) : machine_(&machine), name_(std::move(name)) {}
  State(const State&) = delete;
  State& operator=(const State&) = delete;

  const std::string& Name() const noexcept { return name_; }
  engine::Machine& Machine() const noexcept { return *machine_; }

  const std::vector<std::unique_ptr<Action>>& Actions() const noexcept { return actions_; }
  int ActionCount() const noexcept { return int(actions_.size()); }
  Action* ActionAt(int index) const { return index >= 0 && index < ActionCount() ? actions_[size_t(index)].get() : nullptr; }
  // Adds an action at the end. Before the machine's creation it waits for the creation calls;
  // afterwards (and before start) its OnPreprocess and OnWake run inside this call.
  Action& AddAction(std::unique_ptr<Action> action);
  template <class T, class... A>
  T& Add(A&&... args) {
    return static_cast<T&>(AddAction(std::make_unique<T>(std::forward<A>(args)...)));
  }

  const std::vector<Transition>& Transitions() const noexcept { return transitions_; }
  void AddTransition(std::string_view event, std::string_view to);
  // This state's transition for `event`, or null.
  const Transition* FindTransition(EventId event) const;

  bool IsActive() const noexcept { return active_; }
  // The index of the action the machine is calling right now; -1 between calls.
  int ActiveActionIndex() const noexcept { return activeAction_; }
  // How many times this state has been entered.
  int LoopCount() const noexcept { return loopCount_; }
  // Every enabled action has finished.
  bool AllFinished() const;

 private:
  friend class Machine;
  engine::Machine* machine_;
  std::string name_;
  std::vector<std::unique_ptr<Action>> actions_;
  std::vector<Transition> transitions_;
  int activeAction_ = -1;
  int loopCount_ = 0;
  bool active_ = false;
};

}  // namespace engine
