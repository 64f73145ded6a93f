#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/Param.h"

// The distance of two points, in the x-y plane with `ignoreZ`.
class DistanceBetweenPoints final : public engine::Action {
 public:
  engine::FloatParam distanceResult;
  engine::Vec3Param point1;
  engine::Vec3Param point2;
  bool ignoreZ = false;
  bool everyFrame = false;

  void Reset() override;
  void OnEnter() override;
  void OnFrame() override;

 private:
  void Compute();
};
