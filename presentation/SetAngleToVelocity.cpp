/*
 * Each frame converts the body's velocity into an angle and writes it as the object's local
 * rotation.
 */
#include "presentation/SetAngleToVelocity.h"

#include <cmath>
#include <numbers>

#include "engine/core/Transform.h"
#include "engine/physics/Body2D.h"
#include "engine/reflect/Reflect.h"

void SetAngleToVelocity::OnFrame() {
  const engine::Body2D* body = rb.Get();
  if (body == nullptr) return;
  const engine::Vec2 v = body->Velocity();
  // Straight up (0, 1) gives 90; a velocity of (0, 0) gives 0, leaving just the offset.
  const float degrees = std::atan2(v.y, v.x) * 180.0f / std::numbers::pi_v<float>;
  Transform().SetLocalEuler({0.0f, 0.0f, angleOffset + degrees});
}

REFLECT_TYPE(SetAngleToVelocity, engine::Component) {
  REFLECT_FIELD(rb);
  REFLECT_FIELD(angleOffset);
}
