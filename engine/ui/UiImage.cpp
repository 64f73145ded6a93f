/*
 * Registers the image's reflected fields and fits its rect to the sprite, one size unit for each
 * sprite pixel.
 */
#include "engine/ui/UiImage.h"

#include "engine/reflect/Reflect.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiRect.h"

REFLECT_TYPE(engine::UiImage, engine::UiGraphic) {
  REFLECT_FIELD(sprite);
  REFLECT_FIELD(preserveAspect);
}

namespace engine {

void UiImage::SizeToSprite() {
  UiRect* rect = RectOf();
  if (sprite == nullptr || rect == nullptr) return;
  rect->SetSize(sprite->PixelRect().Size());
}

}  // namespace engine
