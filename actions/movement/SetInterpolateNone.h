#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"

// Sets the interpolation mode of the object's body to none (0) on entry.
class SetInterpolateNone final : public engine::Action {
 public:
  engine::OwnerObject gameObject;

  void Reset() override;
  void OnEnter() override;
};
