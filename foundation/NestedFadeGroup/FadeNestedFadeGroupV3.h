#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

namespace Tolvane {

// As FadeNestedFadeGroupV2, in real time when `Realtime` is set.
class FadeNestedFadeGroupV3 : public engine::Action {
 public:
  engine::OwnerObject Target;
  engine::FloatParam ToAlpha;
  engine::FloatParam FadeTime;
  engine::CurveParam Curve;
  engine::BoolParam Realtime;

  void Reset() override;
  void OnEnter() override;
};

}  // namespace Tolvane
