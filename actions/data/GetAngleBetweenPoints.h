#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/Param.h"

// The angle, in [0, 360) degrees, of the vector from point2 to point1.
class GetAngleBetweenPoints final : public engine::Action {
 public:
  engine::Vec3Param point1;
  engine::Vec3Param point2;
  engine::FloatParam storeAngle;
  engine::FloatParam x;  // kept for data, never read
  engine::FloatParam y;
  bool everyFrame = false;

  void OnEnter() override;
  void OnFrame() override;

 private:
  void Compute();
};
