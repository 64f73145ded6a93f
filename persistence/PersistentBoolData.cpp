/*
 * Registers the flag record's key and two states with reflection.
 */
#include "persistence/PersistentBoolData.h"

#include "engine/reflect/Reflect.h"

REFLECT_RECORD(PersistentBoolData) {
  REFLECT_FIELD(id);
  REFLECT_FIELD(sceneName);
  REFLECT_FIELD(activated);
  REFLECT_FIELD(semiPersistent);
}
