#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"

// Plays the VibrationPlayer of the target (not while the object pool fills itself) and
// finishes.
class VibrationPlayerPlay final : public engine::Action {
 public:
  engine::OwnerObject target;

  void Reset() override { target = engine::OwnerObject(); }
  void OnEnter() override;
};
