#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/Param.h"

// Has no outputs: it squares `knownDistance` on entry and stops there. Kept because scene data
// still places it.
class CompareDistance2D final : public engine::Action {
 public:
  engine::Vec2Param point1;
  engine::Vec2Param point2;
  engine::FloatParam knownDistance;
  bool everyFrame = false;

  void Reset() override;
  void OnEnter() override;

 private:
  float squaredDistance = 0.0f;
};
