#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

// Sets the radius of the object's circle collider, once or every frame.
class SetCircleColliderRadius final : public engine::Action {
 public:
  engine::OwnerObject gameObject;
  engine::FloatParam radius;
  bool everyFrame = false;

  void Reset() override;
  void OnEnter() override;
  void OnFrame() override;

 private:
  void Apply();
};
