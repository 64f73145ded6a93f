#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

// Makes the object's collider (of any shape) a trigger or a solid.
class SetBoxColliderTrigger final : public engine::Action {
 public:
  engine::OwnerObject gameObject;
  engine::BoolParam trigger{false};

  void Reset() override;
  void OnEnter() override;
};
