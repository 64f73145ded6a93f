/*
 * Looks up a stored flag by a key taken either from a live item or from typed-in text, and hands
 * the result to a state-machine variable.
 */
#include "persistence/GetPersistentBoolFromSaveData.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"

#include "persistence/PersistentBoolData.h"
#include "persistence/PersistentBoolItem.h"
#include "persistence/SceneData.h"

REFLECT_ACTION(GetPersistentBoolFromSaveData, engine::Action) {
  REFLECT_FIELD(Target);
  REFLECT_FIELD(SceneName);
  REFLECT_FIELD(ID);
  REFLECT_FIELD(StoreValue);
  REFLECT_METHOD(ShouldHideDirect);
}

void GetPersistentBoolFromSaveData::Reset() {
  Target = engine::OwnerObject::Given(nullptr);
  SceneName = engine::StringParam();
  ID = engine::StringParam();
  StoreValue = engine::BoolParam();
}

void GetPersistentBoolFromSaveData::OnEnter() {
  // Finishing first lets the early return below leave without a second call.
  Finish();
  PersistentBoolData key;
  if (engine::SceneObject* object = Target.Resolve(*this)) {
    PersistentBoolItem* item = object->Get<PersistentBoolItem>();
    if (item == nullptr) return;
    // Only the key is copied; the item's own activated value plays no part in the result.
    key.sceneName = item->persistentBoolData->sceneName;
    key.id = item->persistentBoolData->id;
  } else {
    key.sceneName = SceneName.Value();
    key.id = ID.Value();
  }
  std::shared_ptr<PersistentBoolData> stored = SceneData::instance().FindMyState(key);
  StoreValue.SetValue(stored ? stored->activated : false);
}

// A given but null object returns false, so the two key fields stay visible.
bool GetPersistentBoolFromSaveData::ShouldHideDirect() const {
  return Target.option == 0 || Target.gameObject.Get() != nullptr;
}
