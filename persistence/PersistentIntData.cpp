/*
 * Registers the counter record's four fields with the reflection system.
 */
#include "persistence/PersistentIntData.h"

#include "engine/reflect/Reflect.h"

REFLECT_RECORD(PersistentIntData) {
  REFLECT_FIELD(id);
  REFLECT_FIELD(sceneName);
  REFLECT_FIELD(value);
  REFLECT_FIELD(semiPersistent);
}
