/*
 * Copies a flag item's in-memory value into an action variable, without consulting the scene data.
 */
#include "persistence/GetPersistentBool.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"

#include "persistence/PersistentBoolItem.h"

REFLECT_ACTION(GetPersistentBool, engine::Action) {
  REFLECT_FIELD(target);
  REFLECT_FIELD(storeValue);
}

void GetPersistentBool::Reset() {
  target = engine::OwnerObject::Owner();
  storeValue = engine::BoolParam();
}

void GetPersistentBool::OnEnter() {
  // Both lookups may come back null; Finish still runs, so the state machine is not held up.
  if (engine::SceneObject* object = target.Resolve(*this)) {
    if (PersistentBoolItem* item = object->Get<PersistentBoolItem>())
      storeValue.SetValue(item->persistentBoolData->activated);
  }
  Finish();
}
