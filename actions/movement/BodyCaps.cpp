/*
 * Velocity limits that read the body's current velocity and write the limited one back, so calls
 * made in a row build on each other.
 */
#include "actions/movement/BodyCaps.h"

#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/physics/Body2D.h"

namespace movement {

void ClampAxisX(engine::Body2D& body, float limit) {
  engine::Vec2 v = body.Velocity();
  v.x = engine::Math::Clamp(v.x, -limit, limit);
  body.SetVelocity(v);
}

void ClampAxisY(engine::Body2D& body, float limit) {
  engine::Vec2 v = body.Velocity();
  v.y = engine::Math::Clamp(v.y, -limit, limit);
  body.SetVelocity(v);
}

void ClampLength(engine::Body2D& body, float limit) {
  const engine::Vec2 v = body.Velocity();
  const float squared = v.SqrMagnitude();
  if (squared > limit * limit && squared > 0.0f) {
    // One factor for both axes keeps the direction: (6, 8) with limit 5 has squared length 100, k
    // is 0.5 and the result is (3, 4).
    const float k = limit / std::sqrt(squared);
    body.SetVelocity(engine::Vec2(v.x * k, v.y * k));
  }
}

}  // namespace movement
