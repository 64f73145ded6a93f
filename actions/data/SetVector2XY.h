#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/Param.h"

// Builds a 2D vector variable from `vector2Value` (when given) and then `x` and `y` (each when
// given), keeping the variable's own parts otherwise.
class SetVector2XY final : public engine::Action {
 public:
  engine::Vec2Param vector2Variable;
  engine::Vec2Param vector2Value;
  engine::FloatParam x = engine::FloatParam::None();
  engine::FloatParam y = engine::FloatParam::None();
  bool everyFrame = false;

  void Reset() override;
  void OnEnter() override;
  void OnFrame() override;

 private:
  void Apply();
};
