/*
 * Registers both build types by name with the reflection system.
 */
#include "foundation/BuildTypes.h"

#include "engine/reflect/Reflect.h"

REFLECT_ENUM(GlobalEnums::BuildTypes, "GlobalEnums.BuildTypes") {
  REFLECT_ENUM_VALUE(Regular);
  REFLECT_ENUM_VALUE(Chinese);
}
