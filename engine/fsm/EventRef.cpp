/*
 * Registers EventRef for reflection, with its name as the one field.
 */
#include "engine/fsm/EventRef.h"

#include "engine/reflect/Reflect.h"

REFLECT_RECORD(engine::EventRef) {
  REFLECT_FIELD(name);
}
