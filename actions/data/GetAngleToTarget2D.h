#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

// The angle, in [0, 360) degrees, from the owner to the target's position plus an offset.
class GetAngleToTarget2D final : public engine::Action {
 public:
  engine::OwnerObject gameObject;
  engine::ObjectParam target;
  engine::FloatParam offsetX;
  engine::FloatParam offsetY;
  engine::FloatParam storeAngle;
  engine::FloatParam x;  // kept for data, never read
  engine::FloatParam y;
  bool everyFrame = false;

  void Reset() override;
  void OnEnter() override;
  void OnFrame() override;

 private:
  void Compute();

  engine::ObjectParam self;
};
