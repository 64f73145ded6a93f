#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

// Reads a stored flag from the shared scene data into `StoreValue` on entry and finishes:
// false when nothing is stored under the key. The key is the record key of the target's
// PersistentBoolItem when `Target` resolves to an object, else `SceneName` and `ID`. A target
// object without a flag item leaves `StoreValue` unchanged.
class GetPersistentBoolFromSaveData final : public engine::Action {
 public:
  // By default a specified object, none given: the key comes from SceneName and ID.
  engine::OwnerObject Target = engine::OwnerObject::Given(nullptr);
  engine::StringParam SceneName;
  engine::StringParam ID;
  engine::BoolParam StoreValue;

  void Reset() override;
  void OnEnter() override;

  // Editor check: SceneName and ID are hidden when the target is the owner or a given object.
  bool ShouldHideDirect() const;
};
