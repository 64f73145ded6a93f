/*
 * Connects an action to the machine that runs it: events, finishing, flags, log context and
 * routines all go through machine_. The SendEvent overloads without a target narrow a reference or
 * a name down to an id and meet in the id overload, while the targeted one chooses among the
 * delivery functions of Machine. Calls made before the action has a machine mostly do nothing, but
 * Owner needs one.
 */
#include "engine/fsm/Action.h"

#include "engine/core/SceneObject.h"
#include "engine/fsm/EventTarget.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/State.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

SceneObject& Action::Owner() const { return machine_->Object(); }

std::string_view Action::TypeName() const {
  // A name stored for a placeholder wins over the registry, which is searched by the object's
  // dynamic type.
  if (!typeName_.empty()) return typeName_;
  const TypeInfo* type = TypeRegistry::Instance().Find(typeid(*this));
  return type != nullptr ? type->Name() : std::string_view("Action");
}

engine::Instance Action::Inspect() {
  const TypeInfo* type = TypeRegistry::Instance().Find(typeid(*this));
  // dynamic_cast to void* yields the address of the most derived object, the one that
  // typeid(*this) describes. A plain `this` could point to a base part at another offset.
  return type != nullptr ? engine::Instance(type, dynamic_cast<void*>(this)) : engine::Instance();
}

void Action::Finish() {
  // Set before the machine is told, so that the machine already sees this action as finished.
  finished = true;
  if (machine_ != nullptr) machine_->ActionFinished(*this);
}

namespace {

// Dereferences both the machine and the state, so callers check machine_ first. The index is the
// state's active action index at the time of sending, not this action's own index_.
EventSender SenderOf(const Action& action) {
  EventSender s;
  s.machine = Ref<Machine>(&action.Machine());
  s.state = action.State().Name();
  s.actionType = std::string(action.TypeName());
  s.actionIndex = action.State().ActiveActionIndex();
  return s;
}

}  // namespace

void Action::SendEvent(const EventRef& event) {
  if (event.IsEmpty()) return;
  SendEvent(event.Id());
}

void Action::SendEvent(std::string_view eventName) { SendEvent(EventId::Find(eventName)); }

void Action::SendEvent(EventId event) {
  if (!event || machine_ == nullptr) return;
  machine_->SendEvent(event, SenderOf(*this));
}

void Action::SendEvent(const EventTarget& target, const EventRef& event) {
  if (event.IsEmpty() || machine_ == nullptr) return;
  const EventId id = event.Id();
  const EventSender sender = SenderOf(*this);
  switch (target.target) {
    case EventTargetKind::Self:
      machine_->SendEvent(id, sender);
      return;
    case EventTargetKind::GameObject:
      Machine::SendToObject(target.gameObject.Resolve(*this), id, target.sendToChildren.Value(), sender);
      return;
    case EventTargetKind::GameObjectMachine:
      Machine::SendToMachine(target.gameObject.Resolve(*this), target.machineName.Value(), id, sender);
      return;
    case EventTargetKind::MachineComponent:
      // An unset reference drops the event. The type needs its namespace because the member
      // function Machine() hides it here; before `::`, as in the other cases, functions are
      // ignored in name lookup.
      if (engine::Machine* m = target.machineComponent.Get()) m->SendEvent(id, sender);
      return;
    case EventTargetKind::Broadcast:
      Machine::Broadcast(id, sender);
      return;
  }
}

void Action::SetPhysicsStepFlag() {
  // Only raises the flag, which belongs to the whole machine and not to this action alone.
  if (machine_ != nullptr) machine_->SetPhysicsStepFlag(true);
}

void Action::SetLateFrameFlag() {
  if (machine_ != nullptr) machine_->SetLateFrameFlag(true);
}

void Action::SetGuiFlag() {
  if (machine_ != nullptr) machine_->SetGuiFlag(true);
}

void Action::Log(LogLevel level, std::string_view text) const {
  engine::Log::Write(level, text, machine_ != nullptr ? &machine_->Object() : nullptr);
}

RoutineHandle Action::StartRoutine(Routine routine) {
  // Without a machine there is no host: the routine is dropped and the caller gets a default
  // handle.
  if (machine_ == nullptr) return RoutineHandle();
  return machine_->StartRoutine(std::move(routine));
}

}  // namespace engine
