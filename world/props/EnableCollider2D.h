#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/Param.h"

// Switches the collider on `TargetObject` on or off.
class EnableCollider2D final : public engine::Action {
 public:
  engine::ObjectParam TargetObject;
  bool Enabled = false;

  void Reset() override;
  void OnEnter() override;
};
