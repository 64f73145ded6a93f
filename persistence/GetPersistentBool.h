#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

// Reads the live flag of the target's PersistentBoolItem into `storeValue` on entry and
// finishes. A target without a flag item leaves `storeValue` unchanged.
class GetPersistentBool final : public engine::Action {
 public:
  engine::OwnerObject target;
  engine::BoolParam storeValue;

  void Reset() override;
  void OnEnter() override;
};
