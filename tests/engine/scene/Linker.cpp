/*
 * Registers Linker's fields with reflection; scratch is marked unsaved, so copies skip it.
 */
#include "tests/engine/scene/Linker.h"

#include "engine/reflect/Reflect.h"

REFLECT_TYPE_NAMED(scenetest::Linker, engine::Component, "Linker") {
  REFLECT_FIELD(target);
  REFLECT_FIELD(probe);
  REFLECT_FIELD(count);
  REFLECT_FIELD_NOSAVE(scratch);
}
