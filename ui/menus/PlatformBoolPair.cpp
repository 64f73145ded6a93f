/*
 * Registers both columns of a row for reflection.
 */
#include "ui/menus/PlatformBoolPair.h"

#include "engine/reflect/Reflect.h"

REFLECT_RECORD(PlatformBoolPair) {
  REFLECT_FIELD(platform);
  REFLECT_FIELD(activate);
}
