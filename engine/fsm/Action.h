#pragma once

#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/fsm/EventId.h"
#include "engine/fsm/EventRef.h"
#include "engine/reflect/Instance.h"

namespace engine {

class Machine;
class SceneObject;
class State;
struct EventTarget;

// The base of every state-machine action. An action belongs to one state of one machine,
// which owns it; it holds its parameters (registered fields set from machine data) and
// working fields (set again on every entry).
//
// The machine calls, in this order of the overridables: `OnPreprocess` then `OnWake` once at
// the machine's creation (for every action of every state); `OnEnter` when the state is
// entered; `OnPhysicsStep` (when the machine's physics-step flag is set), `OnFrame` and
// `OnLateFrame` (when the after-frame flag is set) while the state is active and the action
// unfinished; `OnExit` when the state is left, finished or not; `OnGui` each GUI pass while
// the state is active (when the machine's GUI flag is set). `Reset` gives an action its starting values; machines built from data
// never call it. `ErrorCheck` runs once when the machine is created: a non-empty text is
// logged as an error.
//
// Inside an action, `Machine()`, `State()` and `Log()` are members: name the types as
// engine::Machine, engine::State and engine::Log.
class Action {
 public:
  Action() = default;
  virtual ~Action() = default;
  Action(const Action&) = delete;
  Action& operator=(const Action&) = delete;

  bool finished = false;
  bool enabled = true;  // a disabled action gets no calls and counts as finished

  // Valid once the action is added to a state.
  SceneObject& Owner() const;
  engine::Machine& Machine() const { return *machine_; }
  engine::State& State() const { return *state_; }
  // The registered type name (for an unknown type in data, the name the data gave).
  std::string_view TypeName() const;
  // The action's fields by name through the type registry (empty for unregistered types).
  engine::Instance Inspect();

  // No further per-frame, physics-step or after-frame calls during this stay in the state;
  // when every action of the active state has finished, the state raises "FINISHED". Harmless
  // on an action whose state is no longer active.
  void Finish();

  // To the own machine, processed against its current state (even when this action's state
  // was left). The empty reference sends nothing.
  void SendEvent(const EventRef& event);
  void SendEvent(std::string_view eventName);
  void SendEvent(EventId event);
  void SendEvent(const EventTarget& target, const EventRef& event);

  void SetPhysicsStepFlag();
  void SetLateFrameFlag();
  // For actions that draw: from then on the machine forwards GUI passes (OnGui).
  void SetGuiFlag();

  // A log line with the owner as context.
  void Log(LogLevel level, std::string_view text) const;

  // Hosted by the machine component: runs on while the machine's object is active, whatever
  // state is active.
  RoutineHandle StartRoutine(Routine routine);

  virtual void Reset() {}
  virtual void OnPreprocess() {}
  virtual void OnWake() {}
  virtual void OnEnter() {}
  virtual void OnPhysicsStep() {}
  virtual void OnFrame() {}
  virtual void OnLateFrame() {}
  virtual void OnExit() {}
  virtual std::string ErrorCheck() { return std::string(); }
  virtual void OnGui() {}

 private:
  friend class Machine;
  friend class State;
  engine::Machine* machine_ = nullptr;
  engine::State* state_ = nullptr;
  int index_ = -1;
  std::string typeName_;  // set for placeholder actions of unknown types
};

}  // namespace engine
