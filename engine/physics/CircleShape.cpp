/*
 * Supplies a circle from offset and radius, and reports radius changes.
 */
#include "engine/physics/CircleShape.h"

namespace engine {

void CircleShape::SetRadius(float radius) {
  if (!Finite(radius, "radius")) return;
  radius_ = radius;
  ShapeChanged();
}

void CircleShape::BuildGeometry(Geometry& out) const {
  // Also true for NaN, leaving out untouched.
  if (!(radius_ > 0.0f)) return;
  out.circles.push_back({Offset(), radius_});
}

}  // namespace engine
