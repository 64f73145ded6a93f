/*
 * Works out the leading side of a collider once, then casts rays from it for a given position.
 * Check shortens the move to the nearest hit, and each later ray is only as long as the move still
 * left.
 */
#include "combat/Sweep.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "combat/DirectionUtils.h"
#include "engine/core/Bounds.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Shape2D.h"

Sweep::Sweep(const engine::Shape2D* collider, int cardinalDirection, int rayCount, float skinThickness)
    : CardinalDirection(cardinalDirection), RayCount(rayCount) {
  SkinThickness = skinThickness;
  const int d = DirectionUtils::NegSafeMod(cardinalDirection, 4);
  Direction = engine::Vec2(static_cast<float>(DirectionUtils::GetX(d)), static_cast<float>(DirectionUtils::GetY(d)));
  if (collider != nullptr) {
    const engine::Vec3 scale = collider->Transform().LocalScale();
    const engine::Vec2 offset = collider->Offset();
    // The offset is scaled here, so a collider mirrored by a negative x scale has its offset
    // mirrored too: 0.2 at scale -1 gives -0.2.
    ColliderOffset = engine::Vec2(offset.x * scale.x, offset.y * scale.y);
    const engine::Bounds bounds = collider->Bounds();
    ColliderExtents = engine::Vec2(bounds.extents.x, bounds.extents.y);
  }
}

bool Sweep::Check(float offsetX, float offsetY, float distance, uint32_t layerMask, float& clipped) const {
  // Written as a negation so that NaN is turned away along with zero and negative distances.
  if (!(distance > 0.0f)) {
    clipped = 0.0f;
    return false;
  }
  clipped = distance;
  const engine::Vec2 edge(ColliderOffset.x + ColliderExtents.x * Direction.x,
                          ColliderOffset.y + ColliderExtents.y * Direction.y);
  // Half the length of the leading side, at right angles to the move.
  const engine::Vec2 across(ColliderExtents.x * std::abs(Direction.y), ColliderExtents.y * std::abs(Direction.x));
  const engine::Vec2 origin(offsetX, offsetY);
  // Fewer than two rays would leave the spacing undefined; two cover both corners.
  const int rays = std::max(RayCount, 2);
  for (int i = 0; i < rays; ++i) {
    // Spreads the rays from -1 to 1 across the side; three rays give -1, 0 and 1.
    const float t = static_cast<float>(i) / static_cast<float>(rays - 1) * 2.0f - 1.0f;
    // Rays start one skin inside the edge, so a surface touching it is still met. The skin is
    // added to the length and taken off the hit: with skin 0.1, a hit at 0.6 leaves 0.5.
    const engine::Vec2 start = origin + edge + across * t - Direction * SkinThickness;
    const engine::RayHit2D hit = engine::Physics2D::Raycast(start, Direction, clipped + SkinThickness, layerMask);
    if (hit && hit.distance - SkinThickness < clipped) clipped = hit.distance - SkinThickness;
  }
  return distance - clipped > std::numeric_limits<float>::denorm_min();
}

bool Sweep::Check(float offsetX, float offsetY, float distance, uint32_t layerMask) const {
  float clipped = 0.0f;
  return Check(offsetX, offsetY, distance, layerMask, clipped);
}
