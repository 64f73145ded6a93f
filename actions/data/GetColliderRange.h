#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

// The world extent of the object's box collider: its centre through the object's transform,
// plus and minus half its unscaled size. Measured on entry and every frame; never finishes.
class GetColliderRange final : public engine::Action {
 public:
  engine::OwnerObject gameObject;
  engine::FloatParam minX;
  engine::FloatParam maxX;
  engine::FloatParam minY;
  engine::FloatParam maxY;
  bool everyFrame = false;

  void Reset() override;
  void OnEnter() override;
  void OnFrame() override;

 private:
  void Compute();
};
