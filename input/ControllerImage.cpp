/*
 * Registers ControllerImage as a reflected record, the element type of ControllerDetect's picture
 * list.
 */
#include "input/ControllerImage.h"

#include "engine/reflect/Reflect.h"

#include "input/ControllerButtonPositions.h"

REFLECT_RECORD(ControllerImage) {
  REFLECT_FIELD(gamepadType);
  REFLECT_FIELD(platformSpecific);
  REFLECT_FIELD(sprite);
  REFLECT_FIELD(buttonPositions);
  REFLECT_FIELD(displayScale);
  REFLECT_FIELD(offsetY);
}
