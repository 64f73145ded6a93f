/*
 * Makes the tilt value and its getter reachable through reflection.
 */
#include "world/props/RestBenchTilt.h"

#include "engine/reflect/Reflect.h"

REFLECT_TYPE(RestBenchTilt, engine::Component) {
  REFLECT_FIELD(tilt);
  REFLECT_METHOD(GetTilt);
}
