#pragma once

#include <optional>

#include "engine/core/Vec2.h"

namespace engine {
class Transform;
}

// The shape of the enemy projectiles: each faces its flight and stretches with speed, and a
// bullet turns to meet the surface it bursts on. Used only by this folder's projectiles.
class ProjectileShape final {
 public:
  ProjectileShape() = delete;

  // (sx, sy) for a speed: sx grows and sy shrinks by `stretchFactor` hundredths per unit of
  // speed; sx never drops below stretchMinX, sy never rises above stretchMaxY.
  static engine::Vec2 Stretch(float speed, float stretchFactor, float stretchMinX, float stretchMaxY);
  // Degrees counter-clockwise from +x of a velocity; 0 at rest.
  static float FlightAngle(engine::Vec2 velocity);
  // The burst rotation against a surface of normal n: floors and anything unrotated 0,
  // ceilings 180, walls 270 or 90. None for a slanted surface: the rotation stays.
  static std::optional<float> ImpactRotation(engine::Vec2 n, bool rotate);
  // Faces the flight and stretches the bullet's local scale around `scale`, keeping z.
  static void ApplyBulletFlight(engine::Transform& t, engine::Vec2 velocity, float scale, float stretchFactor,
                                float stretchMinX, float stretchMaxY);
  static void ApplyImpactRotation(engine::Transform& t, engine::Vec2 n, bool rotate);
};
