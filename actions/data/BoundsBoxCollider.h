#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

// The width and height of the object's box collider's world box.
class BoundsBoxCollider final : public engine::Action {
 public:
  engine::OwnerObject gameObject1;
  engine::Vec2Param scaleVector2;
  engine::FloatParam scaleX;
  engine::FloatParam scaleY;
  bool everyFrame = false;

  void Reset() override;
  void OnEnter() override;
  void OnFrame() override;

 private:
  void Compute();
};
