/*
 * Describes a controller vibration as two motor curves and reports the longer one as its length.
 */
#include "input/Vibration/GamepadVibration.h"

#include <algorithm>

#include "engine/reflect/Reflect.h"

REFLECT_TYPE(GamepadVibration, engine::Object) {
  REFLECT_FIELD(smallMotor);
  REFLECT_FIELD(largeMotor);
  REFLECT_FIELD(playbackRate);
}

GamepadVibration::GamepadVibration()
    : smallMotor(engine::Curve::Constant(0.0f, 1.0f, 1.0f)), largeMotor(engine::Curve::Constant(0.0f, 1.0f, 1.0f)) {}

// The playback rate is not applied here.
float GamepadVibration::GetDuration() const { return std::max(smallMotor.Duration(), largeMotor.Duration()); }
