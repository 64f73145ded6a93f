/*
 * Computes the world-space box of a polyline; one without points gives a zero-size box at the
 * object's position.
 */
#include "engine/render/LineDraw.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine {

engine::Bounds LineDraw::Bounds() const {
  if (positions.empty()) return engine::Bounds(Transform().Position(), Vec3());
  auto toWorld = [this](Vec3 p) { return useWorldSpace ? p : Transform().PointToWorld(p); };
  // Seeding with the first point keeps the origin out of the box.
  engine::Bounds b(toWorld(positions[0]), Vec3());
  for (const Vec3& p : positions) b.Encapsulate(toWorld(p));
  const float half = 0.5f * std::max(startWidth, endWidth) * widthMultiplier;
  b.extents.x += half;
  b.extents.y += half;
  return b;
}

}  // namespace engine
