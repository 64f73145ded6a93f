#pragma once

#include <memory>

#include "engine/core/Asset.h"
#include "engine/core/Bounds.h"
#include "engine/core/Object.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "engine/reflect/ReflectFriend.h"

namespace engine {

class Texture;

// A rectangle of a texture drawn as a quad. `rect` is in texture pixels; the pivot is
// normalised within the rect ((0.5, 0.5) the centre) and becomes the local origin. Held by
// std::shared_ptr when made in code, by the asset store when loaded from data; the sprite keeps
// a texture made in code alive.
class Sprite final : public Object, public std::enable_shared_from_this<Sprite> {
 public:
  // Null, with an error, without a texture, with a rect outside it or a non-positive
  // pixels-per-unit.
  static std::shared_ptr<Sprite> Create(Asset<Texture> texture, Rect rect, Vec2 pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = 100.0f);

  const Asset<Texture>& GetTexture() const noexcept { return texture_; }
  Rect PixelRect() const noexcept { return rect_; }
  // The rect in normalised texture coordinates.
  Rect TextureRect() const;
  Vec2 Pivot() const noexcept { return pivot_; }
  // In pixels from the rect's bottom-left corner.
  Vec2 PivotPixels() const { return {pivot_.x * rect_.width, pivot_.y * rect_.height}; }
  float PixelsPerUnit() const noexcept { return pixelsPerUnit_; }
  // In local units around the pivot; z size 0.
  engine::Bounds LocalBounds() const;

  Sprite(Asset<Texture> texture, Rect rect, Vec2 pivot, float pixelsPerUnit);

 private:
  REFLECT_FRIEND;
  Asset<Texture> texture_;
  Rect rect_;
  Vec2 pivot_;
  float pixelsPerUnit_;
};

}  // namespace engine
