/*
 * Registers the marker, its flag and the flag's setter with reflection.
 */
#include "world/NonThunker.h"

#include "engine/reflect/Reflect.h"

REFLECT_TYPE(NonThunker, engine::Component) {
  REFLECT_FIELD(active);
  REFLECT_METHOD(SetActive);
}
