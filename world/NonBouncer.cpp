/*
 * Registers the marker, its flag and the flag's setter with reflection.
 */
#include "world/NonBouncer.h"

#include "engine/reflect/Reflect.h"

REFLECT_TYPE(NonBouncer, engine::Component) {
  REFLECT_FIELD(active);
  REFLECT_METHOD(SetActive);
}
