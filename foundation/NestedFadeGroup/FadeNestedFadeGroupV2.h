#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

namespace Tolvane {

// As FadeNestedFadeGroup, through `Curve`. Scaled time.
class FadeNestedFadeGroupV2 : public engine::Action {
 public:
  engine::OwnerObject Target;
  engine::FloatParam ToAlpha;
  engine::FloatParam FadeTime;
  engine::CurveParam Curve;

  void Reset() override;
  void OnEnter() override;
};

}  // namespace Tolvane
