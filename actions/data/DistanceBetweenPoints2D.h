/*
 * Declares an action that stores the distance between two 2D points, computed once or repeated on
 * every frame by Compute.
 */
#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/Param.h"

// The distance of two 2D points.
class DistanceBetweenPoints2D final : public engine::Action {
 public:
  engine::FloatParam distanceResult;
  engine::Vec2Param point1;
  engine::Vec2Param point2;
  bool everyFrame = false;

  void Reset() override;
  void OnEnter() override;
  void OnFrame() override;

 private:
  void Compute();
};
