/*
 * Ties a state machine's int "Value" to a record in SceneData over the life of the component.
 * OnCreate prepares the record, OnEnable subscribes to the game manager and looks for the machine,
 * and OnStart looks up the stored state. Later the manager's events run SaveState or ResetState
 * until OnDisable drops the subscriptions. The order counts, because SetupState relies on the
 * machine that OnEnable found.
 */
#include "persistence/PersistentIntItem.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"

#include "persistence/SceneData.h"
#include "flow/GameManager.h"

namespace engine {
// Reflection sees the shared_ptr member as a plain PersistentIntData, so its fields are those of
// the record.
template <>
const ValueType& ValueTypeOf<std::shared_ptr<PersistentIntData>>() {
  return ValueTypeOf<PersistentIntData>();
}
namespace detail {
template <>
void* MemberAddress<PersistentIntItem, std::shared_ptr<PersistentIntData>>(const Field& field, void* object) {
  auto& member = static_cast<PersistentIntItem*>(object)
                     ->*field.LoadData<std::shared_ptr<PersistentIntData> PersistentIntItem::*>();
  // The result is the address of the record, not of the pointer, so an empty pointer gets a new
  // record first; otherwise this would return null.
  if (!member) member = std::make_shared<PersistentIntData>();
  return member.get();
}
}  // namespace detail
}  // namespace engine

REFLECT_TYPE(PersistentIntItem, engine::Component) {
  REFLECT_FIELD(semiPersistent);
  REFLECT_FIELD(persistentIntData);
  REFLECT_FIELD_NOSAVE(myFSM);
  REFLECT_METHOD(SetValueOnFSM);
}

namespace {
constexpr const char* ValueVariable = "Value";
}  // namespace

std::string PersistentIntItem::GetValueTypeName() { return std::string(engine::ValueTypeOf<int>().Name()); }

void PersistentIntItem::SetValueOnFSM(int newValue) {
  if (engine::Machine* machine = myFSM.Get()) machine->Variables().SetInt(ValueVariable, newValue);
}

void PersistentIntItem::OnCreate() {
  if (!persistentIntData) persistentIntData = std::make_shared<PersistentIntData>();
  // The component's flag overrides the one in the record, which is what GetIsSemiPersistent reads.
  persistentIntData->semiPersistent = semiPersistent;
}

void PersistentIntItem::OnEnable() {
  // Without a game manager (its error is logged) the item keeps its state but hears no notices.
  GameManager* manager = GameManager::instance();
  gm = manager;
  if (manager != nullptr) {
    saveToken_ = manager->SavePersistentObjects.Add(*this, [this] { SaveState(); });
    // For an item that is not semi-persistent, resetToken_ stays 0 and ResetState is never
    // subscribed.
    if (semiPersistent) resetToken_ = manager->ResetSemiPersistentObjects.Add(*this, [this] { ResetState(); });
  }
  GetFSM();
}

void PersistentIntItem::OnStart() { SetupState(); }

void PersistentIntItem::OnDisable() {
  if (GameManager* manager = gm.Get()) {
    manager->SavePersistentObjects.Remove(saveToken_);
    manager->ResetSemiPersistentObjects.Remove(resetToken_);
  }
  saveToken_ = 0;
  resetToken_ = 0;
}

// The first machine on the object with an int "Value" wins; when none has one, myFSM keeps what it
// held.
void PersistentIntItem::GetFSM() {
  for (engine::Machine* machine : engine::Machine::AllOn(Object())) {
    if (machine->Variables().Exists(ValueVariable, engine::VarType::Int)) {
      myFSM = engine::Ref<engine::Machine>(machine);
      return;
    }
  }
  engine::Log::Error(
      engine::Format("Persistent Int Item ({0}) has no state machine with an int \"Value\" to read its state from",
                     Object().name),
      &Object());
}

void PersistentIntItem::FillKey() {
  // Only empty parts of the key are filled, so an id or scene name set with the scene survives.
  if (persistentIntData->id.empty()) persistentIntData->id = Object().name;
  if (persistentIntData->sceneName.empty() && Object().Scene() != nullptr) {
    persistentIntData->sceneName = GameManager::GetBaseSceneName(Object().Scene()->Name());
  }
}

void PersistentIntItem::SetupState() {
  // The key must be complete before the lookup, since the record itself is what SceneData searches
  // by.
  FillKey();
  std::shared_ptr<PersistentIntData> stored = SceneData::instance().FindMyState(*persistentIntData);
  engine::Machine* machine = myFSM.Get();
  if (!stored) {
    if (machine != nullptr) {
      // With nothing stored, the machine's own starting value becomes the record's value;
      // SceneData is not written until SaveState.
      persistentIntData->value = machine->Variables().GetInt(ValueVariable);
    } else {
      GetFSM();
    }
    return;
  }
  persistentIntData->value = stored->value;
  if (machine == nullptr) {
    GetFSM();
    return;
  }
  machine->Variables().SetInt(ValueVariable, stored->value);
}

void PersistentIntItem::SaveState() {
  FillKey();
  // With no machine, the record keeps its last value and is still stored.
  if (engine::Machine* machine = myFSM.Get()) persistentIntData->value = machine->Variables().GetInt(ValueVariable);
  SceneData::instance().SaveMyState(persistentIntData);
}

void PersistentIntItem::ResetState() {
  // Only the record is set to -1 here; the machine gets an event, and its "Value" is not written.
  persistentIntData->value = -1;
  if (engine::Machine* machine = myFSM.Get()) {
    machine->SendEvent("RESET");
  } else {
    engine::Log::Error("Persistent Int Item - Couldn't reset value on FSM because it's missing.", &Object());
  }
}
