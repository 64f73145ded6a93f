/*
 * Registers the motor enums and the target record by name; a member added to the header stays
 * unregistered until listed here.
 */
#include "input/Vibration/VibrationMotors.h"

#include "engine/reflect/Reflect.h"

REFLECT_ENUM(VibrationMotors, "VibrationMotors") {
  REFLECT_ENUM_VALUE(None);
  REFLECT_ENUM_VALUE(Left);
  REFLECT_ENUM_VALUE(Right);
  REFLECT_ENUM_VALUE(All);
}

REFLECT_ENUM(LowFidelityVibrations, "LowFidelityVibrations") {
  REFLECT_ENUM_VALUE(None);
  REFLECT_ENUM_VALUE(Vibrate);
}

REFLECT_RECORD(VibrationTarget) { REFLECT_FIELD(motors); }
