#pragma once

#include <cstdint>

#include "engine/core/Vec2.h"

namespace engine {
class Shape2D;
}

// Parallel rays cast from the leading edge of a collider along one cardinal direction; the
// nearest terrain they meet clips a move.
struct Sweep {
  static constexpr float DefaultSkinThickness = 0.1f;
  static constexpr int DefaultRayCount = 3;

  int32_t CardinalDirection = 0;
  engine::Vec2 Direction;
  engine::Vec2 ColliderOffset;
  engine::Vec2 ColliderExtents;
  float SkinThickness = DefaultSkinThickness;
  int32_t RayCount = DefaultRayCount;

  Sweep() = default;
  // A missing collider sweeps from the origin as a point.
  Sweep(const engine::Shape2D* collider, int cardinalDirection, int rayCount = DefaultRayCount,
        float skinThickness = DefaultSkinThickness);

  // Whether something on `layerMask` stops a move of `distance` from (offsetX, offsetY);
  // `clipped` is how far the move may go. A count below 2 rays is cast as 2, one on each
  // corner of the leading edge.
  bool Check(float offsetX, float offsetY, float distance, uint32_t layerMask, float& clipped) const;
  bool Check(float offsetX, float offsetY, float distance, uint32_t layerMask) const;
};
