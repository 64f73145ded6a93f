/*
 * Registers the rock record's key and hit count with reflection.
 */
#include "persistence/GeoRockData.h"

#include "engine/reflect/Reflect.h"

REFLECT_RECORD(GeoRockData) {
  REFLECT_FIELD(id);
  REFLECT_FIELD(sceneName);
  REFLECT_FIELD(hitsLeft);
}
