#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/fsm/EventId.h"
#include "engine/fsm/EventSender.h"
#include "engine/fsm/MachineSource.h"
#include "engine/fsm/State.h"
#include "engine/fsm/Transition.h"
#include "engine/fsm/VariableTable.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/RayHit2D.h"
#include "engine/physics/Shape2D.h"

namespace engine {

namespace detail {
template <class>
struct Reflector;
}  // namespace detail

class MachineData;
class SceneObject;

// A state machine on a scene object: named states running ordered actions, transitions by
// event, global transitions, declared events and typed variables. An object may carry several;
// by-name lookups take the first in component order. Names are case-sensitive.
//
// Building: from machine data (LoadFromJson, or a Machine component in a scene file), with
// each action's stored values (Reset is never applied), or in code (AddState, State::Add,
// AddTransition) before start. The first state added is the start state unless the data or
// SetStartState names another.
//
// Lifecycle:
// - creation (the component's OnCreate, or data given to a created machine before start):
//   parameters are bound to variables, ErrorCheck runs, then OnPreprocess and then OnWake for
//   every action of every state;
// - start (the component's start step, so the frame after its first enable): the start state
//   is entered; events received before start are queued and delivered, in order, right after;
// - a machine that is not active and enabled gets no calls and drops events; enabling it again
//   resumes its state; one disabled from creation starts at its first enable.
// Per frame: OnFrame on the unfinished, enabled actions of the active state in list order;
// OnLateFrame likewise when the after-frame flag is set; OnPhysicsStep each physics step when
// the physics-step flag is set; OnGui each GUI pass on the enabled actions (finished or not) of
// the active state when the GUI flag is set (actions that draw set it in OnPreprocess/OnWake).
//
// Events are processed synchronously. When the active state, or a global transition (checked
// first), has a transition for the event, OnExit runs on every action of the state (finished
// or not, in order), the target's finished flags are cleared and OnEnter runs on its actions
// in order, all before SendEvent returns. An event without a transition is ignored. A state
// whose enabled actions have all finished raises "FINISHED" at once (also when that happens
// inside OnEnter; a state without actions raises it on entry).
// Events sent while an action runs:
// - from OnFrame, OnLateFrame, OnPhysicsStep, OnGui or outside any call (routines, contact
//   handlers, other machines): processed at once; when it changes the state, the interrupted
//   state's remaining actions get no further call in that loop;
// - from OnEnter: an event with a transition cuts the entry (the remaining actions get no
//   OnEnter) and is taken as soon as that OnEnter returns; further events sent before then
//   are queued behind it and processed, in order, against whatever state is active by then;
//   an event without a transition in the state being entered is ignored;
// - from OnExit: ignored (the state is already being left).
// Sends from an action whose state was left go to the current state. More than 1000
// transitions of one machine in one frame log an error and stop that machine's processing
// (calls and events) for the rest of the frame.
class Machine final : public Component {
 public:
  Machine();
  ~Machine() override;

  // The data's name until the graph is built (a copy is named before it first runs).
  const std::string& Name() const noexcept;
  void SetName(std::string name) { name_ = std::move(name); }
  SceneObject& Owner() const noexcept { return Object(); }

  // ---- building (before start) -------------------------------------------------------------

  // Replaces the graph and variables with the machine data in `text` (see MachineData for the
  // schema). Object references {"ref": "A/B"} resolve through World::FindByPath. Refused after
  // start, and on data that does not parse (an error is logged, the machine is unchanged).
  [[nodiscard]] bool LoadFromJson(std::string_view text);
  // The same from parsed data, with the objects its references resolved to (in data order).
  [[nodiscard]] bool SetData(std::shared_ptr<const MachineData> data, std::vector<Ref<engine::Object>> references);
  // Builds the graph from the data now without any action call (for reading a template's
  // graph); creation does it otherwise.
  void EnsureBuilt();

  State& AddState(std::string_view name);
  void SetStartState(std::string_view name) { startState_ = std::string(name); }
  const std::string& StartStateName() const noexcept { return startState_; }
  void AddGlobalTransition(std::string_view event, std::string_view to);
  // Declares an event (data names them in "events"); transitions declare theirs too.
  EventId DeclareEvent(std::string_view name);

  // ---- reading ------------------------------------------------------------------------------

  const std::vector<std::unique_ptr<State>>& States() const noexcept { return states_; }
  State* FindState(std::string_view name) const;
  const std::vector<Transition>& GlobalTransitions() const noexcept { return globalTransitions_; }
  const std::vector<EventId>& Events() const noexcept { return events_; }
  bool HasEvent(std::string_view name) const;
  VariableTable& Variables() noexcept { return variables_; }
  const VariableTable& Variables() const noexcept { return variables_; }
  // The data this machine was built from, and the shared template graph it uses (null: none).
  const MachineData* Data() const;
  const MachineData* Template() const;

  bool Started() const noexcept { return started_; }
  // Null (and "") before start, or when the start state is missing.
  State* ActiveState() const noexcept { return active_; }
  std::string_view ActiveStateName() const;
  // The active state's running action index (-1 between calls) and loop count; -1 for both
  // without an active state.
  int ActiveActionIndex() const noexcept { return active_ != nullptr ? active_->ActiveActionIndex() : -1; }
  int LoopCount() const noexcept { return active_ != nullptr ? active_->LoopCount() : -1; }
  // The event that entered the current state (empty for the start state) and its sender.
  EventId EnteredBy() const noexcept { return enteredBy_; }
  const EventSender& EnteredBySender() const noexcept { return enteredBySender_; }

  // ---- events -------------------------------------------------------------------------------

  // From native code. The empty or unknown name sends nothing.
  void SendEvent(std::string_view eventName);
  void SendEvent(EventId event, const EventSender& sender = {});

  // The first machine of the object named `name`, in component order; null for a missing object.
  static Machine* Locate(const SceneObject* object, std::string_view name);
  // Every machine of the object, in component order.
  static std::vector<Machine*> AllOn(const SceneObject& object);
  // To every machine of the object in component order; with `recursive`, then to each child
  // by index (while the index is below the current child count), depth first.
  static void SendToObject(SceneObject* object, EventId event, bool recursive, const EventSender& sender = {});
  static void SendToObject(SceneObject* object, std::string_view eventName, bool recursive);
  // To the first machine named `machineName` on the object.
  static void SendToMachine(SceneObject* object, std::string_view machineName, EventId event,
                            const EventSender& sender = {});
  // To every machine of the loaded scenes and the persistent set, in world-query order.
  static void Broadcast(EventId event, const EventSender& sender = {});

  // ---- flags and records --------------------------------------------------------------------

  bool PhysicsStepFlag() const noexcept { return physicsStepFlag_; }
  void SetPhysicsStepFlag(bool on = true) noexcept { physicsStepFlag_ = on; }
  bool LateFrameFlag() const noexcept { return lateFrameFlag_; }
  void SetLateFrameFlag(bool on = true) noexcept { lateFrameFlag_ = on; }
  bool GuiFlag() const noexcept { return guiFlag_; }
  void SetGuiFlag(bool on = true) noexcept { guiFlag_ = on; }
  // The last 2D ray hit an action recorded (empty hit until then).
  RayHit2D& LastRayHit2D() noexcept { return lastRayHit2D_; }

  // Nested machines run by this one, each with its active flag (the parent does not forward
  // events to them; callers that search nested machines walk this list).
  struct SubMachine {
    Ref<Machine> machine;
    bool active = true;
  };
  std::vector<SubMachine>& SubMachines() noexcept { return subMachines_; }

  // ---- component steps ----------------------------------------------------------------------

  void OnCreate() override;
  void OnStart() override;
  void OnPhysicsStep() override;
  void OnFrame() override;
  void OnLateFrame() override;
  void OnGui() override;

 private:
  template <class>
  friend struct ::engine::detail::Reflector;
  friend class Action;
  friend class State;

  struct Pending {
    EventId event;
    EventSender sender;
  };
  enum class Loop { Frame, LateFrame, PhysicsStep, Gui };

  void BuildFromData();
  void Wake();
  void WakeAction(Action& action);
  void BindParams(Action& action);
  void RunPending();
  void SwitchTo(State& target, EventId event, const EventSender& sender);
  State* ResolveTransition(EventId event);
  bool CountTransition();
  bool Halted() const;
  void RunLoop(Loop loop);
  void ActionFinished(Action& action);
  std::string Label() const;
  // Logs an exception that escaped one of an action's steps.
  // `self` reads absent when the step destroyed the machine (and so the action).
  static void ActionThrew(const Ref<Machine>& self, const Action& action, std::string_view step, std::string_view what);

  std::string name_ = "FSM";
  std::string startState_;
  std::vector<std::unique_ptr<State>> states_;
  std::vector<Transition> globalTransitions_;
  std::vector<EventId> events_;
  VariableTable variables_;
  std::vector<SubMachine> subMachines_;
  RayHit2D lastRayHit2D_;

  // Serialised, so that copies of a template rebuild the same graph with their references
  // pointed into their own tree.
  MachineSource source_;
  std::vector<Ref<engine::Object>> references_;

  State* active_ = nullptr;
  EventId enteredBy_;
  EventSender enteredBySender_;
  std::deque<Pending> beforeStart_;
  std::deque<Pending> pending_;
  uint64_t entrySerial_ = 0;
  int transitionsThisFrame_ = 0;
  int transitionFrame_ = -1;
  int haltedFrame_ = -1;
  int loopDepth_ = 0;
  bool built_ = false;
  bool woken_ = false;
  bool started_ = false;
  bool switching_ = false;
  bool exiting_ = false;
  bool physicsStepFlag_ = false;
  bool lateFrameFlag_ = false;
  bool guiFlag_ = false;
};

}  // namespace engine
