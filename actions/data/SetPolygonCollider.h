#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

// Switches the object's polygon collider on or off.
class SetPolygonCollider final : public engine::Action {
 public:
  engine::OwnerObject gameObject;
  engine::BoolParam active{false};

  void Reset() override;
  void OnEnter() override;
};
