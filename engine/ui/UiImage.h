#pragma once

#include <memory>

#include "engine/core/Asset.h"
#include "engine/ui/UiGraphic.h"

namespace engine {

class Sprite;

// A sprite drawn over its UiRect, tinted by `color`. Without a sprite it is a plain
// coloured rectangle.
class UiImage final : public UiGraphic {
 public:
  void Composite(CompositeCanvas& canvas) override;
  Asset<Sprite> sprite;
  bool preserveAspect = false;

  // Sets the UiRect's size to the sprite's pixel size (nothing without a sprite or a rect).
  void SizeToSprite();
};

}  // namespace engine
