/*
 * Lists the record's four fields for reflection, the running SpawnedCount included.
 */
#include "foundation/StartupPool.h"

#include "engine/reflect/Reflect.h"

REFLECT_RECORD(StartupPool) {
  REFLECT_FIELD(size);
  REFLECT_FIELD(prefab);
  REFLECT_FIELD(initialiseSpawnedObjects);
  REFLECT_FIELD(SpawnedCount);
}
