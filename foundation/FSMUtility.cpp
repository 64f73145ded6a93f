/*
 * Finds state machines on scene objects, sends them events, and reads or writes their variables by
 * name. Lookups and sends that walk an object's machines borrow a list from a shared pool, fill it
 * with references and hand it back when done. Variable access goes through one checked lookup that
 * warns once per machine and name and leaves the caller to fall back to a default. The action
 * bases at the end do their work on entry and finish at once. The pool and the set of reported
 * names are shared static state without locking.
 */
#include "foundation/FSMUtility.h"

#include <string>
#include <unordered_set>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/fsm/Variable.h"
#include "engine/fsm/VariableTable.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(FSMUtility::CheckFsmStateAction, engine::Action) {
  REFLECT_FIELD(trueEvent);
  REFLECT_FIELD(falseEvent);
}

REFLECT_ACTION(FSMUtility::GetIntFsmStateAction, engine::Action) {
  REFLECT_FIELD(storeValue);
}

REFLECT_ACTION(FSMUtility::SetBoolFsmStateAction, engine::Action) {
  REFLECT_FIELD(setValue);
}

namespace {

// Lives for the whole run; used as a stack.
std::vector<FSMUtility::FsmList>& Pool() {
  static std::vector<FSMUtility::FsmList> fsmListPool;
  return fsmListPool;
}

// "<machine instance id>/<variable name>" already reported; id 0 stands for a missing machine.
std::unordered_set<std::string>& Reported() {
  static std::unordered_set<std::string> reported;
  return reported;
}

}  // namespace

// The list is moved out of the pool, so the caller owns it and nested calls each get a different
// one. It is empty but may keep capacity from earlier use; pass it to ReleaseFsmList when done.
FSMUtility::FsmList FSMUtility::ObtainFsmList() {
  auto& pool = Pool();
  if (pool.empty()) return FsmList();
  FsmList list = std::move(pool.back());
  pool.pop_back();
  return list;
}

void FSMUtility::ReleaseFsmList(FsmList list) {
  // Clearing drops the references but normally keeps the allocation, which is what makes pooling
  // worthwhile. It also ensures that ObtainFsmList hands out empty lists.
  list.clear();
  auto& pool = Pool();
  // A full pool lets this list be freed on return, which bounds the memory held after a burst of
  // nested sends.
  if (int(pool.size()) >= FsmListPoolSizeMax) return;
  pool.push_back(std::move(list));
}

int FSMUtility::FsmListPoolCount() { return int(Pool().size()); }

// Appends in component order without clearing first, so the caller must pass an empty list to get
// just this object's machines.
void FSMUtility::FillFsmList(const engine::SceneObject& object, FsmList& list) {
  for (const auto& component : object.Components()) {
    if (auto* machine = dynamic_cast<engine::Machine*>(component.get())) list.emplace_back(machine);
  }
}

bool FSMUtility::ContainsFSM(const engine::SceneObject* object, std::string_view name) {
  return LocateFSM(object, name) != nullptr;
}

engine::Machine* FSMUtility::LocateFSM(const engine::SceneObject* object, std::string_view name) {
  if (object == nullptr) return nullptr;
  FsmList list = ObtainFsmList();
  FillFsmList(*object, list);
  engine::Machine* found = nullptr;
  for (const auto& ref : list) {
    engine::Machine* machine = ref.Get();
    if (machine != nullptr && machine->Name() == name) {
      found = machine;
      // Leaves the loop rather than the function, so the borrowed list goes back to the pool on a
      // match too. With duplicate names the first in component order wins.
      break;
    }
  }
  ReleaseFsmList(std::move(list));
  return found;
}

engine::Machine* FSMUtility::GetFSM(const engine::SceneObject* object) {
  if (object == nullptr) return nullptr;
  return object->Get<engine::Machine>();
}

void FSMUtility::SendEventToGameObject(engine::SceneObject* object, std::string_view eventName, bool isRecursive) {
  if (object == nullptr) return;
  // The name is resolved to an id once here; the walk over machines and children then reuses that
  // id.
  SendEventToGameObject(object, engine::EventId::Find(eventName), isRecursive);
}

void FSMUtility::SendEventToGameObject(engine::SceneObject* object, engine::EventId event, bool isRecursive) {
  if (object == nullptr) return;
  // A machine reacting to the event may destroy this very object.
  engine::Ref<engine::SceneObject> keep(object);
  FsmList list = ObtainFsmList();
  FillFsmList(*object, list);
  // Walks references collected before the first send: a machine that no longer resolves is
  // skipped, and one added by a reaction does not get this event.
  for (const auto& ref : list) {
    if (engine::Machine* machine = ref.Get()) machine->SendEvent(event);
  }
  // Back to the pool before descending, so a deep tree uses one list at a time.
  ReleaseFsmList(std::move(list));
  if (!isRecursive) return;
  // Both the object and its child count are checked again on each pass, because a child's reaction
  // may destroy the object or change its children. The order is depth first, with an object's own
  // machines before those of its children.
  for (int i = 0;; ++i) {
    engine::SceneObject* live = keep.Get();
    if (live == nullptr || i >= live->Transform().ChildCount()) break;
    SendEventToGameObject(&live->Transform().Child(i)->Object(), event, true);
  }
}

engine::SceneObject* FSMUtility::GetSafe(const engine::OwnerObject& ownerDefault, const engine::Action& stateAction) {
  return ownerDefault.Resolve(stateAction);
}

// Returns the variable only when both name and type match, otherwise null, so callers must handle
// null on every call, including those where no warning is logged.
engine::Variable* FSMUtility::Expect(engine::Machine* machine, std::string_view variableName, engine::VarType type) {
  if (machine != nullptr) {
    if (engine::Variable* variable = machine->Variables().Find(variableName, type)) return variable;
  }
  const int id = machine != nullptr ? machine->InstanceId() : 0;
  // The insertion fails if the key is already present, which silences repeats. Machine 42 lacking
  // "Speed" is stored as "42/Speed". The type is not part of the key, so a later miss on the same
  // name with another type is silent too.
  if (!Reported().insert(std::to_string(id) + "/" + std::string(variableName)).second) return nullptr;
  std::string text = machine != nullptr
                         ? "Machine \"" + machine->Name() + "\" on \"" + machine->Owner().name + "\" has no " +
                               std::string(engine::VarTypeName(type)) + " variable \"" + std::string(variableName) + "\""
                         : "No machine to reach the " + std::string(engine::VarTypeName(type)) + " variable \"" +
                               std::string(variableName) + "\"";
  engine::Log::Warning(text, machine != nullptr ? &machine->Owner() : nullptr);
  return nullptr;
}

bool FSMUtility::GetBool(engine::Machine* machine, std::string_view variableName) {
  engine::Variable* v = Expect(machine, variableName, engine::VarType::Bool);
  // Two fallbacks apply: a missing variable gives false, and so does one whose value does not read
  // as a bool. The other getters follow the same pattern with their own defaults.
  return v != nullptr ? v->Get().AsBool().value_or(false) : false;
}

int FSMUtility::GetInt(engine::Machine* machine, std::string_view variableName) {
  engine::Variable* v = Expect(machine, variableName, engine::VarType::Int);
  return v != nullptr ? v->Get().AsInt().value_or(0) : 0;
}

float FSMUtility::GetFloat(engine::Machine* machine, std::string_view variableName) {
  engine::Variable* v = Expect(machine, variableName, engine::VarType::Float);
  return v != nullptr ? v->Get().AsFloat().value_or(0.0f) : 0.0f;
}

std::string FSMUtility::GetString(engine::Machine* machine, std::string_view variableName) {
  engine::Variable* v = Expect(machine, variableName, engine::VarType::String);
  return v != nullptr ? v->Get().AsString().value_or(std::string()) : std::string();
}

engine::Vec3 FSMUtility::GetVector3(engine::Machine* machine, std::string_view variableName) {
  engine::Variable* v = Expect(machine, variableName, engine::VarType::Vec3);
  return v != nullptr ? v->Get().AsVec3().value_or(engine::Vec3()) : engine::Vec3();
}

void FSMUtility::SetBool(engine::Machine* machine, std::string_view variableName, bool value) {
  // A missing variable is not created: the call then writes nothing, and at most a warning is
  // logged.
  if (engine::Variable* v = Expect(machine, variableName, engine::VarType::Bool)) (void)v->Set(value);
}

void FSMUtility::SetInt(engine::Machine* machine, std::string_view variableName, int value) {
  if (engine::Variable* v = Expect(machine, variableName, engine::VarType::Int)) (void)v->Set(value);
}

void FSMUtility::SetFloat(engine::Machine* machine, std::string_view variableName, float value) {
  if (engine::Variable* v = Expect(machine, variableName, engine::VarType::Float)) (void)v->Set(value);
}

void FSMUtility::SetString(engine::Machine* machine, std::string_view variableName, std::string value) {
  if (engine::Variable* v = Expect(machine, variableName, engine::VarType::String)) (void)v->Set(std::move(value));
}

engine::Machine* FSMUtility::FindFSMWithPersistentBool(std::span<engine::Machine* const> machines) {
  for (engine::Machine* machine : machines) {
    // Exists is used instead of Expect because most machines may lack the variable, and a search
    // should not log a warning for each. The first match in span order is returned.
    if (machine != nullptr && machine->Variables().Exists("Activated", engine::VarType::Bool)) return machine;
  }
  return nullptr;
}

engine::Machine* FSMUtility::FindFSMWithPersistentInt(std::span<engine::Machine* const> machines) {
  for (engine::Machine* machine : machines) {
    if (machine != nullptr && machine->Variables().Exists("Value", engine::VarType::Int)) return machine;
  }
  return nullptr;
}

// Forgets what was reported, so each missing variable can be warned about once more.
void FSMUtility::ResetWarnings() { Reported().clear(); }

// ---- action bases ---------------------------------------------------------------------------

void FSMUtility::CheckFsmStateAction::Reset() {
  trueEvent = engine::EventRef();
  falseEvent = engine::EventRef();
}

void FSMUtility::CheckFsmStateAction::OnEnter() {
  // The condition is evaluated once per entry, and exactly one of the two events is passed on
  // before the action finishes.
  SendEvent(IsTrue() ? trueEvent : falseEvent);
  Finish();
}

void FSMUtility::GetIntFsmStateAction::Reset() { storeValue = engine::IntParam::None(); }

void FSMUtility::GetIntFsmStateAction::OnEnter() {
  // With nowhere to store the result, IntValue is not called at all.
  if (!storeValue.IsNone()) storeValue.SetValue(IntValue());
  Finish();
}

void FSMUtility::SetBoolFsmStateAction::Reset() { setValue = engine::BoolParam::None(); }

void FSMUtility::SetBoolFsmStateAction::OnEnter() {
  // None differs from false: None leaves the target value alone, while false is written.
  if (!setValue.IsNone()) SetBoolValue(setValue.Value());
  Finish();
}
