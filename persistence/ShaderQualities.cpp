/*
 * Gives the reflection registry the names of the three shader qualities.
 */
#include "persistence/ShaderQualities.h"

#include "engine/reflect/Reflect.h"

REFLECT_ENUM(ShaderQualities, "ShaderQualities") {
  REFLECT_ENUM_VALUE(Low);
  REFLECT_ENUM_VALUE(Medium);
  REFLECT_ENUM_VALUE(High);
}
