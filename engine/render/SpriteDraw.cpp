#include "engine/render/SpriteDraw.h"

#include "engine/render/Sprite.h"

namespace engine {

engine::Bounds SpriteDraw::LocalBounds() const {
  if (!sprite) return {};
  engine::Bounds b = sprite->LocalBounds();
  if (flipX) b.center.x = -b.center.x;
  if (flipY) b.center.y = -b.center.y;
  return b;
}

}  // namespace engine
