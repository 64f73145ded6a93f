#pragma once

#include "engine/core/Component.h"
#include "input/Vibration/VibrationData.h"
#include "input/Vibration/VibrationMotors.h"

// Plays its vibration once each time it is enabled.
class VibrationEffect final : public engine::Component {
 public:
  VibrationData vibrationData;
  VibrationTarget vibrationSource;

 protected:
  void OnEnable() override;
};
