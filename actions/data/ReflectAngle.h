#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/Param.h"

// Mirrors an angle across the vertical axis (180 - a), then across the horizontal one (-a),
// and brings it within (-360, 360].
class ReflectAngle final : public engine::Action {
 public:
  engine::FloatParam angle;
  bool reflectHorizontally = false;
  bool reflectVertically = false;
  engine::FloatParam storeResult;

  void Reset() override;
  void OnEnter() override;
};
