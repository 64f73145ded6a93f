/*
 * Registers the AfterEvent values with the reflection system under their own names.
 */
#include "world/GlobalEnums.World.h"

#include "engine/reflect/Reflect.h"

REFLECT_ENUM(GlobalEnums::AfterEvent, "GlobalEnums.AfterEvent") {
  REFLECT_ENUM_VALUE(TIME);
  REFLECT_ENUM_VALUE(SPRITE_ANIM_END);
  REFLECT_ENUM_VALUE(LEVEL_UNLOAD);
  REFLECT_ENUM_VALUE(AUDIO_CLIP_END);
}
