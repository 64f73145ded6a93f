/*
 * Registers the mapping's fields for reflection, in the struct's order, which the stored form
 * follows.
 */
#include "input/ControllerMapping.h"

#include "engine/reflect/Reflect.h"

REFLECT_RECORD(ControllerMapping) {
  REFLECT_FIELD(gamepadType);
  REFLECT_FIELD(jump);
  REFLECT_FIELD(attack);
  REFLECT_FIELD(dash);
  REFLECT_FIELD(cast);
  REFLECT_FIELD(superDash);
  REFLECT_FIELD(dreamNail);
  REFLECT_FIELD(quickMap);
  REFLECT_FIELD(quickCast);
}
