/*
 * Runs a state machine as a component: events resolve to transitions, a transition exits the
 * active state's actions and enters the target's, and the loop calls run the active state's
 * actions in order. Creation builds the graph and wakes the actions; start enters the start state
 * and then replays earlier events. While `switching_` is set, events queue in `pending_` and
 * RunPending takes them one by one, so transitions do not nest. Action code may destroy the
 * machine or move it on, hence the self references and `entrySerial_` checks after calls.
 */
#include "engine/fsm/Machine.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/fsm/ExecutionStack.h"
#include "engine/fsm/MachineData.h"
#include "engine/reflect/Reflect.h"

REFLECT_TYPE(engine::Machine, engine::Component) {
  REFLECT_FIELD_NAMED(source_, "source");
  REFLECT_FIELD_NAMED(references_, "references");
}

namespace engine {

namespace {

// More transitions than this in one frame means the machine loops through its states.
constexpr int MaxTransitionsPerFrame = 1000;

std::string InQuotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Brackets a machine's processing on the execution stack.
// The pop compares addresses only, so it is safe after an action destroyed the machine.
class Executing {
 public:
  explicit Executing(Machine& m) : machine_(&m) { ExecutionStack::Push(m); }
  ~Executing() { ExecutionStack::Pop(*machine_); }
  Executing(const Executing&) = delete;
  Executing& operator=(const Executing&) = delete;

 private:
  Machine* machine_;
};

// Runs one action step. An escaping exception is kept in `what` and goes no further: thrown
// through the machine it would leave a transition half done and every later event queued.
template <class F>
bool Survives(F&& step, std::string& what) noexcept {
  try {
    step();
    return true;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
    what = "unknown exception";
  }
  return false;
}

}  // namespace

Machine::Machine() = default;
Machine::~Machine() = default;

std::string Machine::Label() const { return "machine " + InQuotes(name_) + " on " + InQuotes(Object().name); }

void Machine::ActionThrew(const Ref<Machine>& self, const Action& action, std::string_view step,
                          std::string_view what) {
  // The machine is reached through `self` alone, and `action` is not read until that proves alive,
  // since the machine's states own the actions.
  const Machine* m = self.Get();
  if (m == nullptr) {  // the action destroyed its machine, and itself with it, before throwing
    Log::Exception("An action threw in " + std::string(step) + " after destroying its machine: " + std::string(what));
    return;
  }
  Log::Exception(std::string(action.TypeName()) + " in state " + InQuotes(action.State().Name()) + " of " + m->Label() +
                     " threw in " + std::string(step) + ": " + std::string(what),
                 &m->Object());
}

// ---- building ---------------------------------------------------------------------------------

State& Machine::AddState(std::string_view name) {
  // A duplicate name gives back the first state, so whatever the caller goes on to add lands
  // there.
  if (State* existing = FindState(name)) {
    Log::Error("Machine " + InQuotes(name_) + ": a second state named " + InQuotes(name) + " is refused", &Object());
    return *existing;
  }
  states_.push_back(std::make_unique<State>(*this, std::string(name)));
  if (startState_.empty()) startState_ = std::string(name);
  return *states_.back();
}

void Machine::AddGlobalTransition(std::string_view event, std::string_view to) {
  // The target is kept by name with a null pointer, because the state may be added later;
  // ResolveTransition looks it up on first use.
  globalTransitions_.push_back(Transition{DeclareEvent(event), std::string(to), nullptr});
}

EventId Machine::DeclareEvent(std::string_view name) {
  const EventId id = EventId::GetOrCreate(name);
  // The empty name yields the empty id and is not listed.
  if (!id) return id;
  for (EventId e : events_) {
    if (e == id) return id;
  }
  events_.push_back(id);
  return id;
}

State* Machine::FindState(std::string_view name) const {
  for (const auto& s : states_) {
    if (s->Name() == name) return s.get();
  }
  return nullptr;
}

bool Machine::HasEvent(std::string_view name) const {
  // Looks the name up without making it, so asking about an event adds nothing to the global
  // table.
  const EventId id = EventId::Find(name);
  if (!id) return false;
  for (EventId e : events_) {
    if (e == id) return true;
  }
  return false;
}

const std::string& Machine::Name() const noexcept {
  // Until the graph is built the name is read from the data, so Locate can find a machine by name
  // before it is created.
  return !built_ && source_.data != nullptr ? source_.data->name : name_;
}

const MachineData* Machine::Data() const { return source_.data.get(); }

const MachineData* Machine::Template() const {
  return source_.data != nullptr ? source_.data->templateData.get() : nullptr;
}

std::string_view Machine::ActiveStateName() const {
  return active_ != nullptr ? std::string_view(active_->Name()) : std::string_view();
}

bool Machine::SetData(std::shared_ptr<const MachineData> data, std::vector<Ref<engine::Object>> references) {
  if (data == nullptr) return false;
  // Replacing the graph clears the states, which would leave `active_` pointing at a destroyed one
  // in a running machine.
  if (started_) {
    Log::Error("Machine " + InQuotes(name_) + " on " + InQuotes(Object().name) + " has started; its data cannot be replaced",
               &Object());
    return false;
  }
  source_.data = std::move(data);
  references_ = std::move(references);
  name_ = source_.data->name;
  // Both flags are reset so that the build and the wake run again for the new data.
  built_ = false;
  woken_ = false;
  states_.clear();
  globalTransitions_.clear();
  events_.clear();
  startState_.clear();
  SetEnabled(source_.data->enabled);
  // On a component already created, the two steps of OnCreate are repeated here; otherwise
  // OnCreate performs them when it comes.
  if (HasCreated()) {
    BuildFromData();
    Wake();
  }
  return true;
}

// ---- lifecycle ----------------------------------------------------------------------------------

void Machine::OnCreate() {
  EnsureBuilt();
  Wake();
}

void Machine::Wake() {
  if (woken_) return;
  woken_ = true;
  variables_.SetLabel(Label());
  // Actions are gathered once and then taken in three passes: bind and check, OnPreprocess,
  // OnWake. So all parameters are bound before the first OnPreprocess runs, and all OnPreprocess
  // calls come before the first OnWake.
  std::vector<Action*> all;
  for (const auto& s : states_) {
    for (const auto& a : s->Actions()) all.push_back(a.get());
  }
  Ref<Machine> self(this);
  std::string what;
  for (Action* a : all) {
    BindParams(*a);
    // Starts empty for each action, so a check that throws logs its exception and no leftover text
    // from the action before.
    std::string problem;
    if (!Survives([&] { problem = a->ErrorCheck(); }, what)) ActionThrew(self, *a, "ErrorCheck", what);
    if (!problem.empty()) {
      std::string text = problem;
      while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
      Log::Error(std::string(a->TypeName()) + " in state " + InQuotes(a->State().Name()) + " of " + Label() + ": " + text,
                 &Object());
    }
  }
  for (Action* a : all) {
    if (!Survives([a] { a->OnPreprocess(); }, what)) ActionThrew(self, *a, "OnPreprocess", what);
    // If the action destroyed the machine, the pointers in `all` dangle, so the pass must stop
    // here.
    if (!self) return;
  }
  for (Action* a : all) {
    if (!Survives([a] { a->OnWake(); }, what)) ActionThrew(self, *a, "OnWake", what);
    if (!self) return;
  }
}

// Takes a single action through the steps of Wake in the same order: bind, check, OnPreprocess,
// OnWake.
void Machine::WakeAction(Action& action) {
  Ref<Machine> self(this);
  BindParams(action);
  std::string what;
  std::string problem;
  if (!Survives([&] { problem = action.ErrorCheck(); }, what)) ActionThrew(self, action, "ErrorCheck", what);
  // As at creation: the checks' texts end in a line feed that the log line does without.
  while (!problem.empty() && (problem.back() == '\n' || problem.back() == '\r')) problem.pop_back();
  if (!problem.empty()) Log::Error(std::string(action.TypeName()) + " in " + Label() + ": " + problem, &Object());
  if (!Survives([&action] { action.OnPreprocess(); }, what)) ActionThrew(self, action, "OnPreprocess", what);
  if (!self) return;
  if (!Survives([&action] { action.OnWake(); }, what)) ActionThrew(self, action, "OnWake", what);
}

void Machine::OnStart() {
  // Set before the start state is entered, so events its actions send take the normal switching
  // path and do not land in beforeStart_.
  started_ = true;
  Ref<Machine> self(this);
  Executing executing(*this);
  State* start = FindState(startState_);
  if (start == nullptr) {
    // A machine with neither states nor a start state name stays idle without an error.
    if (!states_.empty() || !startState_.empty()) {
      Log::Error(Label() + ": start state " + InQuotes(startState_) + " does not exist", &Object());
    }
  } else if (!Halted() && CountTransition()) {
    // Whoever begins a transition sets this flag, and RunPending clears it at its end. RunPending
    // must therefore follow even when the entry queued nothing, or later events would queue and
    // never run.
    switching_ = true;
    SwitchTo(*start, EventId(), EventSender());
    if (!self) return;
    RunPending();
    if (!self) return;
  }
  // Events that arrived before start, in order, against whatever state is active by now.
  std::deque<Pending> queued;
  // Moved into a local, so the loop does not read a member of a machine that one of these events
  // has destroyed.
  queued.swap(beforeStart_);
  for (const Pending& p : queued) {
    SendEvent(p.event, p.sender);
    if (!self) return;
  }
}

// ---- events -------------------------------------------------------------------------------------

void Machine::SendEvent(std::string_view eventName) { SendEvent(EventId::Find(eventName), EventSender()); }

void Machine::SendEvent(EventId event, const EventSender& sender) {
  if (!event) return;
  if (!IsActiveAndEnabled()) return;  // dropped, not queued
  if (!started_) {
    beforeStart_.push_back({event, sender});
    return;
  }
  if (Halted()) return;
  if (switching_) {
    // Events sent from OnExit are dropped; the transition already under way goes on to its target.
    if (exiting_) return;
    // During an entry: only an event the entered state reacts to cuts it; later ones queue.
    if (pending_.empty() && ResolveTransition(event) == nullptr) return;
    // Once one event waits, those after it are queued without a test, because they will meet
    // whatever state the first one leads to. RunPending resolves them then.
    pending_.push_back({event, sender});
    return;
  }
  // Tested before queuing, so an event that nothing reacts to leaves the machine untouched.
  if (ResolveTransition(event) == nullptr) return;
  pending_.push_back({event, sender});
  switching_ = true;
  RunPending();
}

State* Machine::ResolveTransition(EventId event) {
  auto resolve = [this](Transition& t) -> State* {
    // The pointer is cached on first use and stays good as states are added, since each state is a
    // separate heap object. An unknown name stays null and is reported at each attempt.
    if (t.target == nullptr) t.target = FindState(t.to);
    if (t.target == nullptr) {
      Log::Error(Label() + ": transition " + InQuotes(t.event.Name()) + " goes to unknown state " + InQuotes(t.to), &Object());
    }
    return t.target;
  };
  // Global transitions win over those of the active state, and within a list the first match
  // decides.
  for (Transition& t : globalTransitions_) {
    if (t.event == event) return resolve(t);
  }
  if (active_ == nullptr) return nullptr;
  for (Transition& t : active_->transitions_) {
    if (t.event == event) return resolve(t);
  }
  return nullptr;
}

bool Machine::CountTransition() {
  const int frame = Time::FrameCount();
  if (frame != transitionFrame_) {
    transitionFrame_ = frame;
    transitionsThisFrame_ = 0;
  }
  // The 1000th transition of a frame still passes and the 1001st is refused. Recording the frame
  // number is enough to halt, because Halted() turns false by itself once the frame count moves
  // on.
  if (++transitionsThisFrame_ > MaxTransitionsPerFrame) {
    haltedFrame_ = frame;
    Log::Error(Label() + ": more than 1000 transitions in one frame (last state " + InQuotes(ActiveStateName()) +
                   "); stopped until the next frame",
               &Object());
    return false;
  }
  return true;
}

bool Machine::Halted() const { return haltedFrame_ >= 0 && haltedFrame_ == Time::FrameCount(); }

// Takes queued transitions one by one; entries may queue more. Runs with switching_ set.
void Machine::RunPending() {
  Ref<Machine> self(this);
  Executing executing(*this);
  while (!pending_.empty()) {
    // An action may have disabled the machine, and waiting events are then dropped, just as
    // SendEvent drops new ones.
    if (!IsActiveAndEnabled()) {
      pending_.clear();
      break;
    }
    // Copied out and removed before the switch, because SwitchTo takes a non-empty queue as the
    // sign to cut the entry short. The copy also keeps the sender alive while the queue changes.
    const Pending next = pending_.front();
    pending_.pop_front();
    // Resolved again, since the active state may have changed after the event was queued; an event
    // that no longer applies is skipped.
    State* target = ResolveTransition(next.event);
    if (target == nullptr) continue;
    if (!CountTransition()) {
      pending_.clear();
      break;
    }
    SwitchTo(*target, next.event, next.sender);
    // Returns without clearing switching_, which is gone along with the machine.
    if (!self) return;
  }
  switching_ = false;
}

void Machine::SwitchTo(State& target, EventId event, const EventSender& sender) {
  Ref<Machine> self(this);
  std::string what;
  if (State* old = active_) {
    // While this is set, SendEvent ignores whatever the OnExit calls send.
    exiting_ = true;
    // Every action of the old state gets OnExit, also a disabled one or one whose OnEnter was cut
    // off, so an OnExit cannot count on its OnEnter having run.
    for (size_t i = 0; i < old->actions_.size(); ++i) {
      old->activeAction_ = int(i);
      Action& a = *old->actions_[i];
      if (!Survives([&a] { a.OnExit(); }, what)) ActionThrew(self, a, "OnExit", what);
      if (!self) return;
    }
    old->activeAction_ = -1;
    old->active_ = false;
    exiting_ = false;
  }
  active_ = &target;
  // Grows with each entry, also when a state enters itself again, so a running loop can tell that
  // its entry is over where comparing states would not show it.
  ++entrySerial_;
  target.active_ = true;
  ++target.loopCount_;
  enteredBy_ = event;
  enteredBySender_ = sender;
  // All flags are reset before the first OnEnter, so results of an earlier visit do not count
  // towards finishing this one.
  for (const auto& a : target.actions_) a->finished = false;
  const uint64_t serial = entrySerial_;
  for (size_t i = 0; i < target.actions_.size(); ++i) {
    if (!pending_.empty()) break;  // an event of this entry cuts the rest
    Action& a = *target.actions_[i];
    if (!a.enabled) continue;
    target.activeAction_ = int(i);
    if (!Survives([&a] { a.OnEnter(); }, what)) ActionThrew(self, a, "OnEnter", what);
    if (!self || serial != entrySerial_) return;
    if (!IsActiveAndEnabled()) break;  // the action deactivated or disabled us
  }
  target.activeAction_ = -1;
  // With no event waiting and every action done, FINISHED goes straight into the queue, where the
  // caller's RunPending finds it next. It is taken out again if no transition answers it.
  if (pending_.empty() && target.AllFinished()) {
    EventSender from;
    from.machine = Ref<Machine>(this);
    from.state = target.Name();
    pending_.push_back({EventId::Finished(), from});
    if (ResolveTransition(EventId::Finished()) == nullptr) pending_.pop_back();
  }
}

void Machine::ActionFinished(Action& action) {
  // Inside a loop or a transition the loop itself checks; a finished action of a state that
  // was left changes nothing.
  if (switching_ || loopDepth_ > 0 || !started_) return;
  // Only the action that completes the active state gets past this: with three actions, the first
  // two to finish stop here and the third sends FINISHED.
  if (action.state_ != active_ || active_ == nullptr || !active_->AllFinished()) return;
  EventSender from;
  from.machine = Ref<Machine>(this);
  from.state = active_->Name();
  from.actionType = std::string(action.TypeName());
  from.actionIndex = action.index_;
  SendEvent(EventId::Finished(), from);
}

// ---- per-frame calls ----------------------------------------------------------------------------

void Machine::RunLoop(Loop loop) {
  if (active_ == nullptr || switching_ || Halted()) return;
  State& state = *active_;
  const size_t count = state.actions_.size();
  // Finished actions drop out of the frame and physics loops but still get OnGui.
  auto callable = [loop](const Action& a) { return a.enabled && (loop == Loop::Gui || !a.finished); };
  size_t first = 0;
  while (first < count && !callable(*state.actions_[first])) ++first;
  if (first == count) return;  // nothing to call: the common case of a finished state

  Ref<Machine> self(this);
  Executing executing(*this);
  // An event sent by an action is carried out inside that action's call, because switching_ is
  // false here. A changed serial afterwards shows that this state has been left or entered anew.
  const uint64_t serial = entrySerial_;
  // Indexed by the value of Loop, so the order must match that enum.
  static constexpr const char* StepNames[] = {"OnFrame", "OnLateFrame", "OnPhysicsStep", "OnGui"};
  std::string what;
  // A nonzero depth silences ActionFinished, so FINISHED goes out once after the loop and not in
  // the middle of it.
  ++loopDepth_;
  for (size_t i = first; i < count; ++i) {
    Action& a = *state.actions_[i];
    if (!callable(a)) continue;
    state.activeAction_ = int(i);
    const bool survived = Survives(
        [&a, loop] {
          switch (loop) {
            case Loop::Frame: a.OnFrame(); break;
            case Loop::LateFrame: a.OnLateFrame(); break;
            case Loop::PhysicsStep: a.OnPhysicsStep(); break;
            case Loop::Gui: a.OnGui(); break;
          }
        },
        what);
    if (!survived) ActionThrew(self, a, StepNames[int(loop)], what);
    // The depth counter and the state belong to the machine, so neither is touched once it is
    // gone.
    if (!self) return;
    if (serial != entrySerial_ || Halted() || !IsActiveAndEnabled()) {
      --loopDepth_;
      state.activeAction_ = -1;
      return;  // a transition (or our own deactivation) cut the rest of this state's loop
    }
  }
  --loopDepth_;
  state.activeAction_ = -1;
  if (loop != Loop::Gui && state.AllFinished()) {
    // No action is named as sender, because the state finished as a whole.
    EventSender from;
    from.machine = Ref<Machine>(this);
    from.state = state.Name();
    SendEvent(EventId::Finished(), from);
  }
}

void Machine::OnFrame() { RunLoop(Loop::Frame); }

void Machine::OnLateFrame() {
  // This loop, the physics step and the GUI each run only while their flag is set; OnFrame has no
  // such condition.
  if (lateFrameFlag_) RunLoop(Loop::LateFrame);
}

void Machine::OnPhysicsStep() {
  if (physicsStepFlag_) RunLoop(Loop::PhysicsStep);
}

void Machine::OnGui() {
  if (guiFlag_) RunLoop(Loop::Gui);
}

// ---- targets ------------------------------------------------------------------------------------

Machine* Machine::Locate(const SceneObject* object, std::string_view name) {
  if (object == nullptr) return nullptr;
  for (const auto& c : object->Components()) {
    auto* m = dynamic_cast<Machine*>(c.get());
    // The first match in component order wins when several machines share a name.
    if (m != nullptr && m->Name() == name) return m;
  }
  return nullptr;
}

std::vector<Machine*> Machine::AllOn(const SceneObject& object) { return object.GetAll<Machine>(); }

void Machine::SendToObject(SceneObject* object, EventId event, bool recursive, const EventSender& sender) {
  if (object == nullptr || !event) return;
  Ref<SceneObject> keep(object);
  // Collected as Refs before anything is sent, because a reaction may add or destroy components.
  // Machines added meanwhile miss the event, and destroyed ones are skipped.
  std::vector<Ref<Machine>> machines;
  for (Machine* m : AllOn(*object)) machines.emplace_back(m);
  for (const Ref<Machine>& m : machines) {
    if (Machine* live = m.Get()) live->SendEvent(event, sender);
  }
  if (!recursive) return;
  // The object and its child count are checked anew on each pass, since a reaction may destroy the
  // object or change its children.
  for (int i = 0; keep && i < keep->Transform().ChildCount(); ++i) {
    SendToObject(&keep->Transform().Child(i)->Object(), event, true, sender);
  }
}

void Machine::SendToObject(SceneObject* object, std::string_view eventName, bool recursive) {
  SendToObject(object, EventId::Find(eventName), recursive, EventSender());
}

void Machine::SendToMachine(SceneObject* object, std::string_view machineName, EventId event, const EventSender& sender) {
  // Without a machine of that name the event goes nowhere, and nothing is logged.
  if (Machine* m = Locate(object, machineName)) m->SendEvent(event, sender);
}

void Machine::Broadcast(EventId event, const EventSender& sender) {
  if (!event) return;
  // A snapshot as in SendToObject: machines made while the event goes round do not get it, and
  // destroyed ones read as null.
  std::vector<Ref<Machine>> machines;
  for (Machine* m : World::FindAll<Machine>(false)) machines.emplace_back(m);
  for (const Ref<Machine>& m : machines) {
    if (Machine* live = m.Get()) live->SendEvent(event, sender);
  }
}

}  // namespace engine
