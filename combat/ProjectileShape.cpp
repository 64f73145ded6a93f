/*
 * Stateless projectile maths: three functions compute stretch, flight angle and impact rotation,
 * and the two Apply functions write those results to a transform.
 */
#include "combat/ProjectileShape.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"
#include "engine/core/Vec3.h"
#include "foundation/Extensions.h"

engine::Vec2 ProjectileShape::Stretch(float speed, float stretchFactor, float stretchMinX, float stretchMaxY) {
  // At speed 20 and factor 1.2 the amount is 0.24, giving (1.24, 0.76) before the limits.
  const float amount = speed * stretchFactor * 0.01f;
  return engine::Vec2(std::max(1.0f + amount, stretchMinX), std::min(1.0f - amount, stretchMaxY));
}

float ProjectileShape::FlightAngle(engine::Vec2 velocity) {
  return std::atan2(velocity.y, velocity.x) * engine::Math::Rad2Deg;
}

std::optional<float> ProjectileShape::ImpactRotation(engine::Vec2 n, bool rotate) {
  // The tests run in order. Normal (0, 1) gives 0 here, (0, -1) falls to the next line for 180,
  // (-1, 0) gives 90, and (0.7, 0.7) passes every test and gives no angle.
  if (!rotate || (n.y >= 0.75f && std::fabs(n.x) < 0.5f)) return 0.0f;
  if (std::fabs(n.x) < 0.5f) return 180.0f;
  if (std::fabs(n.y) < 0.5f) return n.x >= 0.75f ? 270.0f : 90.0f;
  return std::nullopt;
}

void ProjectileShape::ApplyBulletFlight(engine::Transform& t, engine::Vec2 velocity, float scale, float stretchFactor,
                                        float stretchMinX, float stretchMaxY) {
  Extensions::SetRotation2D(t, FlightAngle(velocity));
  const engine::Vec2 s = Stretch(velocity.Magnitude(), stretchFactor, stretchMinX, stretchMaxY);
  t.SetLocalScale(engine::Vec3(scale * s.x, scale * s.y, t.LocalScale().z));
}

void ProjectileShape::ApplyImpactRotation(engine::Transform& t, engine::Vec2 n, bool rotate) {
  if (const std::optional<float> angle = ImpactRotation(n, rotate)) Extensions::SetRotation2D(t, *angle);
}
