/*
 * Lists, through the reflection macros, every field that the three record structs declare, nested
 * records included.
 */
#include "tests/persistence/Stores/SlotTestRecord.h"

#include "engine/reflect/Reflect.h"

REFLECT_RECORD(SlotTestPlayer) {
  REFLECT_FIELD(geo);
  REFLECT_FIELD(version);
  REFLECT_FIELD(charms);
}

REFLECT_RECORD(SlotTestScene) { REFLECT_FIELD(items); }

REFLECT_RECORD(SlotTestSave) {
  REFLECT_FIELD(playerData);
  REFLECT_FIELD(sceneData);
}
