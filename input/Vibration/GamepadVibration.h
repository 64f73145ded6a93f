#pragma once

#include "engine/core/Curve.h"
#include "engine/core/Object.h"

// The two motor curves of one controller vibration (level over seconds) and the rate at which
// they are read. A data asset.
class GamepadVibration : public engine::Object {
 public:
  GamepadVibration();

  engine::Curve smallMotor;
  engine::Curve largeMotor;
  float playbackRate = 1.0f;

  // The later of the two curves' last keys (0 for curves without keys).
  float GetDuration() const;
};
