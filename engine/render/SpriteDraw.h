#pragma once

#include <memory>

#include "engine/core/Asset.h"
#include "engine/core/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

class Sprite;

// Draws a sprite tinted by `color`, mirrored by the flips. No sprite: nothing drawn and a
// point at the origin as bounds.
class SpriteDraw final : public Renderer {
 public:
  Asset<Sprite> sprite;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;

  engine::Bounds LocalBounds() const override;
  void Composite(CompositeCanvas& canvas) const override;
};

}  // namespace engine
