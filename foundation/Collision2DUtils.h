#pragma once

#include "engine/core/Vec2.h"

namespace engine {
struct Contact2D;
}

class Collision2DUtils final {
 public:
  struct Collision2DSafeContact {
    engine::Vec2 Point;
    engine::Vec2 Normal;
    // True when the point came from a contact the physics engine reported.
    bool IsLegitimate = false;
  };

  Collision2DUtils() = delete;

  // The first reported contact point; without one, the midpoint of the two colliders' world
  // centres and the unit vector from the other's centre to the receiver's (zero when they are
  // 0.00001 or less apart). Allocates nothing.
  static Collision2DSafeContact GetSafeContact(const engine::Contact2D& collision);
};
