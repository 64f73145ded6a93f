/*
 * Registers the raw image's texture and uvRect with reflection, under UiGraphic.
 */
#include "engine/ui/UiRawImage.h"

#include "engine/reflect/Reflect.h"
#include "engine/render/Texture.h"

REFLECT_TYPE(engine::UiRawImage, engine::UiGraphic) {
  REFLECT_FIELD(texture);
  REFLECT_FIELD(uvRect);
}
