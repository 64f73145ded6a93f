#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/Param.h"

// Moves the field-of-view offset of the hub's aspect forcer, at once or along the curve.
class SetMainCameraFovOffset final : public engine::Action {
 public:
  engine::FloatParam FovOffset;
  engine::FloatParam TransitionTime;
  engine::CurveParam TransitionCurve{engine::Curve::Linear()};

  void Reset() override;
  void OnEnter() override;
};
