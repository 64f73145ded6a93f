#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

// Hands the target's prepared copy to the machine, switched on.
class GetPreInstantiatedObject final : public engine::Action {
 public:
  engine::OwnerObject target;
  engine::ObjectParam storeInstance;

  void Reset() override;
  void OnEnter() override;
};
