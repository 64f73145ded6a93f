/*
 * Moves an on/off flag between a world object and the scene data. Enabling subscribes to the game
 * manager's notices and looks for the state machine; starting then looks up a stored record and
 * applies it, or takes the object's current value when there is none. Event handlers take
 * precedence over the state machine in both directions. The save notice reads the value back into
 * the shared record.
 */
#include "persistence/PersistentBoolItem.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"

#include "persistence/SceneData.h"
#include "flow/GameManager.h"

namespace engine {
template <>
const ValueType& ValueTypeOf<std::shared_ptr<PersistentBoolData>>() {
  return ValueTypeOf<PersistentBoolData>();
}
namespace detail {
// Gives reflection the address of the record itself rather than of the pointer, creating the
// record when the pointer is null so that there is always something to read or write.
template <>
void* MemberAddress<PersistentBoolItem, std::shared_ptr<PersistentBoolData>>(const Field& field, void* object) {
  auto& member = static_cast<PersistentBoolItem*>(object)
                     ->*field.LoadData<std::shared_ptr<PersistentBoolData> PersistentBoolItem::*>();
  if (!member) member = std::make_shared<PersistentBoolData>();
  return member.get();
}
}  // namespace detail
}  // namespace engine

REFLECT_TYPE(PersistentBoolItem, engine::Component) {
  REFLECT_FIELD(semiPersistent);
  REFLECT_FIELD(persistentBoolData);
  REFLECT_FIELD(dontSave);
  REFLECT_FIELD_NOSAVE(myFSM);
  REFLECT_FIELD_NOSAVE(started);
  REFLECT_METHOD(PreSetup);
}

namespace {
constexpr const char* ActivatedVariable = "Activated";
}  // namespace

std::string PersistentBoolItem::GetValueTypeName() { return std::string(engine::ValueTypeOf<bool>().Name()); }

void PersistentBoolItem::OnCreate() {
  if (!persistentBoolData) persistentBoolData = std::make_shared<PersistentBoolData>();
  // The component's setting overrides whatever the record held, so the two agree from creation on.
  persistentBoolData->semiPersistent = semiPersistent;
}

void PersistentBoolItem::OnEnable() {
  // Without a game manager (its error is logged) the item keeps its state but hears no notices.
  GameManager* manager = GameManager::instance();
  // Remembered so that OnDisable unsubscribes from this same manager, if it still exists.
  gm = manager;
  if (manager != nullptr) {
    saveToken_ = manager->SavePersistentObjects.Add(*this, [this] { SaveState(); });
    if (semiPersistent) resetToken_ = manager->ResetSemiPersistentObjects.Add(*this, [this] { ResetState(); });
  }
  // An item with a report handler needs no state machine, so the search and its error are skipped.
  // Handlers must be added before enabling to have this effect.
  if (OnGetSaveState.Empty()) GetFSM();
}

void PersistentBoolItem::OnStart() {
  if (!started) SetupState();
}

void PersistentBoolItem::OnDisable() {
  if (GameManager* manager = gm.Get()) {
    manager->SavePersistentObjects.Remove(saveToken_);
    manager->ResetSemiPersistentObjects.Remove(resetToken_);
  }
  saveToken_ = 0;
  resetToken_ = 0;
}

// Takes the first machine on the object that has the variable as a bool; one of the same name but
// another type does not count.
void PersistentBoolItem::GetFSM() {
  for (engine::Machine* machine : engine::Machine::AllOn(Object())) {
    if (machine->Variables().Exists(ActivatedVariable, engine::VarType::Bool)) {
      myFSM = engine::Ref<engine::Machine>(machine);
      return;
    }
  }
  engine::Log::Error(
      engine::Format("Persistent Bool Item ({0}) has no state machine with a bool \"Activated\" to read its state from",
                     Object().name),
      &Object());
}

// Fills only the empty parts, so a key set up with the scene is kept and repeated calls change
// nothing. An object without a scene leaves the scene name empty.
void PersistentBoolItem::FillKey() {
  if (persistentBoolData->id.empty()) persistentBoolData->id = Object().name;
  if (persistentBoolData->sceneName.empty() && Object().Scene() != nullptr) {
    persistentBoolData->sceneName = GameManager::GetBaseSceneName(Object().Scene()->Name());
  }
}

void PersistentBoolItem::SetupState() {
  // The lookup below is given this record, so its key must be complete first.
  FillKey();
  std::shared_ptr<PersistentBoolData> stored = SceneData::instance().FindMyState(*persistentBoolData);
  if (!stored) {
    if (!OnGetSaveState.Empty()) {
      // The handler receives the record's field by reference and writes the value there; if it
      // writes nothing, the old value stays.
      OnGetSaveState.Raise(persistentBoolData->activated);
    } else if (engine::Machine* machine = myFSM.Get()) {
      persistentBoolData->activated = machine->Variables().GetBool(ActivatedVariable);
    } else {
      GetFSM();
    }
    return;
  }
  // The record is updated before the object is told, so handlers that read the item already see
  // the stored value.
  persistentBoolData->activated = stored->activated;
  if (!OnSetSaveState.Empty()) {
    OnSetSaveState.Raise(stored->activated);
    return;
  }
  engine::Machine* machine = myFSM.Get();
  if (machine == nullptr) {
    GetFSM();
    return;
  }
  machine->Variables().SetBool(ActivatedVariable, stored->activated);
}

void PersistentBoolItem::SaveState() {
  FillKey();
  if (!OnGetSaveState.Empty()) {
    OnGetSaveState.Raise(persistentBoolData->activated);
  } else if (engine::Machine* machine = myFSM.Get()) {
    persistentBoolData->activated = machine->Variables().GetBool(ActivatedVariable);
  }
  // The live value above is refreshed even with dontSave set, so readers of the record still get
  // the current state.
  if (!dontSave) SceneData::instance().SaveMyState(persistentBoolData);
}

void PersistentBoolItem::ResetState() {
  // When the scene data holds this same record, the cleared flag shows there at once, without
  // another save.
  persistentBoolData->activated = false;
  if (engine::Machine* machine = myFSM.Get()) {
    machine->SendEvent("RESET");
  } else {
    engine::Log::Warning("Persistent Bool Item - Couldn't reset value on FSM because it's missing.", &Object());
  }
}
