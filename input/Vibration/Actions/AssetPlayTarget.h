#pragma once

#include "engine/fsm/Param.h"
#include "input/Vibration/GamepadVibration.h"
#include "input/Vibration/VibrationData.h"
#include "input/Vibration/VibrationMotors.h"

// Module-only: the target of the actions that play a vibration asset. A none `motors` means
// All; None also means All when the data has motor curves (older data stored None for "both"),
// and stays None otherwise.
inline VibrationTarget AssetPlayTarget(const engine::EnumParam<VibrationMotors>& motors, const VibrationData& data) {
  if (motors.IsNone()) return VibrationTarget(VibrationMotors::All);
  const VibrationMotors value = motors.Value();
  if (value == VibrationMotors::None && data.gamepadVibration.Get() != nullptr) return VibrationTarget(VibrationMotors::All);
  return VibrationTarget(value);
}
