/*
 * Registers the mark, kept out of saves, and its two setters.
 */
#include "ui/CheckpointSprite.h"

#include "engine/reflect/Reflect.h"

REFLECT_TYPE(CheckpointSprite, engine::Component) {
  REFLECT_FIELD_NOSAVE(isShowing);
  REFLECT_METHOD(Show);
  REFLECT_METHOD(Hide);
}
