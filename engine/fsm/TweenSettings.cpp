/*
 * Exposes the ease and loop fields to reflection by name.
 */
#include "engine/fsm/TweenSettings.h"

#include "engine/reflect/Reflect.h"

REFLECT_RECORD(engine::TweenSettings) {
  REFLECT_FIELD(ease);
  REFLECT_FIELD(loop);
}
