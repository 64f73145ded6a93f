#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"

// Stops the VibrationPlayer of the target and finishes.
class VibrationPlayerStop final : public engine::Action {
 public:
  engine::OwnerObject target;

  void Reset() override { target = engine::OwnerObject(); }
  void OnEnter() override;
};
