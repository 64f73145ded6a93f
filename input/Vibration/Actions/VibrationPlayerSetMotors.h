#pragma once

#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"
#include "input/Vibration/VibrationMotors.h"

// Retargets the VibrationPlayer of the target (and its live emission) to `motors` and
// finishes.
class VibrationPlayerSetMotors final : public engine::Action {
 public:
  engine::OwnerObject target;
  engine::EnumParam<VibrationMotors> motors{VibrationMotors::All};

  void Reset() override;
  void OnEnter() override;
};
