/*
 * Supplies a box as one polygon, and reports size changes through ShapeChanged.
 */
#include "engine/physics/BoxShape.h"

namespace engine {

void BoxShape::SetSize(Vec2 size) {
  if (!Finite(size, "size")) return;
  size_ = size;
  ShapeChanged();
}

void BoxShape::BuildGeometry(Geometry& out) const {
  // The negated test also rejects NaN; nothing is added to out.
  if (!(size_.x > 0.0f) || !(size_.y > 0.0f)) return;
  const Vec2 h = size_ * 0.5f, o = Offset();
  out.polygons.push_back({o + Vec2(-h.x, -h.y), o + Vec2(h.x, -h.y), o + Vec2(h.x, h.y), o + Vec2(-h.x, h.y)});
}

}  // namespace engine
