/*
 * Makes sprites from a texture and a pixel rect, and derives their texture coordinates and local
 * bounds from them. Create checks its input before it constructs; the constructor itself checks
 * nothing, so code that calls it directly must pass values that Create would accept.
 */
#include "engine/render/Sprite.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {

Sprite::Sprite(Asset<Texture> texture, Rect rect, Vec2 pivot, float pixelsPerUnit)
    : texture_(std::move(texture)), rect_(rect), pivot_(pivot), pixelsPerUnit_(pixelsPerUnit) {}

std::shared_ptr<Sprite> Sprite::Create(Asset<Texture> texture, Rect rect, Vec2 pivot, float pixelsPerUnit) {
  if (!texture) {
    Log::Error("Sprite: cannot create a sprite without a texture");
    return nullptr;
  }
  // Negating the comparison also refuses NaN, which `<= 0` would let through.
  if (!(pixelsPerUnit > 0.0f)) {
    Log::Error(Format("Sprite: pixels per unit must be above 0, got {0}", pixelsPerUnit));
    return nullptr;
  }
  if (rect.x < 0 || rect.y < 0 || rect.width < 0 || rect.height < 0 || rect.XMax() > float(texture->Width()) ||
      rect.YMax() > float(texture->Height())) {
    Log::Error(Format("Sprite: rect ({0}, {1}, {2}, {3}) lies outside texture '{4}' of {5}x{6}", rect.x, rect.y,
                      rect.width, rect.height, texture->name, texture->Width(), texture->Height()));
    return nullptr;
  }
  auto sprite = std::make_shared<Sprite>(std::move(texture), rect, pivot, pixelsPerUnit);
  // The name is read through the sprite because `texture` has been moved from.
  sprite->name = sprite->texture_->name;
  return sprite;
}

Rect Sprite::TextureRect() const {
  const float w = float(texture_->Width());
  const float h = float(texture_->Height());
  if (w <= 0 || h <= 0) return {};
  return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

engine::Bounds Sprite::LocalBounds() const {
  const float w = rect_.width / pixelsPerUnit_;
  const float h = rect_.height / pixelsPerUnit_;
  // With a pivot x of 0.25 and a width of 1 unit, the quad spans -0.25 to 0.75, so its centre is
  // at 0.25.
  return engine::Bounds(Vec3((0.5f - pivot_.x) * w, (0.5f - pivot_.y) * h, 0.0f), Vec3(w, h, 0.0f));
}

}  // namespace engine
