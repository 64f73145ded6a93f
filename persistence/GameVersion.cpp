/*
 * Registers the four version numbers with reflection under their member names.
 */
#include "persistence/GameVersion.h"

#include "engine/reflect/Reflect.h"

REFLECT_RECORD(GameVersion) {
  REFLECT_FIELD(major);
  REFLECT_FIELD(minor);
  REFLECT_FIELD(revision);
  REFLECT_FIELD(package);
}
