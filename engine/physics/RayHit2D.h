#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"

namespace engine {

class Shape2D;
class Body2D;

// One hit of a ray or shape cast. The empty hit (nothing struck) has no collider, point and
// normal (0, 0) and distance 0; callers that read the point of a miss rely on that.
// `distance` is in world units from the cast's origin, `fraction` is distance / cast length.
struct RayHit2D {
  Ref<Shape2D> collider;
  Ref<Body2D> body;  // the collider's attached body; empty when it has none
  Vec2 point;
  Vec2 normal;
  float distance = 0.0f;
  float fraction = 0.0f;

  // True when a collider was hit and is still alive.
  explicit operator bool() const noexcept { return collider.IsAlive(); }
};

}  // namespace engine
