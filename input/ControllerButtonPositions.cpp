/*
 * Registers the thirteen label references with the reflection system under their field names; it
 * has no behaviour of its own.
 */
#include "input/ControllerButtonPositions.h"

#include "engine/reflect/Reflect.h"

#include "input/ControllerButtonLabel.h"

REFLECT_TYPE(ControllerButtonPositions, engine::Component) {
  REFLECT_FIELD(action1);
  REFLECT_FIELD(action2);
  REFLECT_FIELD(action3);
  REFLECT_FIELD(action4);
  REFLECT_FIELD(dPad);
  REFLECT_FIELD(leftBumper);
  REFLECT_FIELD(leftStick);
  REFLECT_FIELD(leftTrigger);
  REFLECT_FIELD(rightBumper);
  REFLECT_FIELD(rightStick);
  REFLECT_FIELD(rightTrigger);
  REFLECT_FIELD(select);
  REFLECT_FIELD(start);
}
