/*
 * Registers the fields of Achievement for reflection by name, icons and localisation keys
 * included.
 */
#include "persistence/Achievement.h"

#include "engine/reflect/Reflect.h"

REFLECT_RECORD(Achievement) {
  REFLECT_FIELD(key);
  REFLECT_FIELD(type);
  REFLECT_FIELD(earnedIcon);
  REFLECT_FIELD(unearnedIcon);
  REFLECT_FIELD(localizedText);
  REFLECT_FIELD(localizedTitle);
}
