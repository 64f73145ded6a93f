/*
 * Turns a sprite into one textured quad for the compositor and reports the matching local bounds.
 * Both work in units around the pivot and mirror about it when flipped, so the two must change
 * together.
 */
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

#include <utility>

#include "engine/core/Transform.h"
#include "engine/render/Compositor.h"
#include "engine/render/Texture.h"

namespace engine {

void SpriteDraw::Composite(CompositeCanvas& canvas) const {
  const Sprite* s = sprite.Get();
  if (s == nullptr) return;
  const float ppu = s->PixelsPerUnit();
  const Vec2 pivot = s->PivotPixels();
  // Edges are relative to the pivot: a 100 pixel rect with its pivot at pixel 25 and 100 pixels
  // per unit gives -0.25 and 0.75.
  float x0 = -pivot.x / ppu, x1 = (s->PixelRect().width - pivot.x) / ppu;
  float y0 = -pivot.y / ppu, y1 = (s->PixelRect().height - pivot.y) / ppu;
  const Rect uv = s->TextureRect();
  float u0 = uv.x, u1 = uv.XMax(), v0 = uv.y, v1 = uv.YMax();
  // A flip mirrors the quad about the pivot, and the picture with it.
  if (flipX) {
    // Those edges become -0.75 and 0.25. Negating also exchanges them, which keeps x0 the smaller;
    // swapping u is what mirrors the picture.
    const float left = -x1;
    x1 = -x0;
    x0 = left;
    std::swap(u0, u1);
  }
  if (flipY) {
    const float bottom = -y1;
    y1 = -y0;
    y0 = bottom;
    std::swap(v0, v1);
  }
  const engine::Transform& t = Transform();
  auto at = [&](float x, float y, float u, float v) {
    return CompositeCanvas::Vertex{t.PointToWorld(Vec3(x, y, 0.0f)), Vec2(u, v), Color::White()};
  };
  canvas.Quad(at(x0, y0, u0, v0), at(x1, y0, u1, v0), at(x1, y1, u1, v1), at(x0, y1, u0, v1),
              s->GetTexture().Get(), color);
}

}  // namespace engine
