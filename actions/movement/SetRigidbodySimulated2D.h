#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

// Switches the simulation of the object's body on or off on entry.
class SetRigidbodySimulated2D final : public engine::Action {
 public:
  engine::OwnerObject gameObject;
  engine::BoolParam isSimulated{true};

  void Reset() override;
  void OnEnter() override;
};
