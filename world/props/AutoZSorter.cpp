/*
 * Registers the template and its spacing for reflection, nothing more.
 */
#include "world/props/AutoZSorter.h"

#include "engine/reflect/Reflect.h"

REFLECT_TYPE(AutoZSorter, engine::Component) {
  REFLECT_FIELD(prefab);
  REFLECT_FIELD(spacing);
}
