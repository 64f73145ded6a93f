/*
 * Points the object along its body's velocity by writing the rotation about z, which sets the
 * other two local angles to zero.
 */
#include "combat/FaceAngleSimple.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body2D.h"
#include "engine/reflect/Reflect.h"

REFLECT_TYPE(FaceAngleSimple, engine::Component) {
  REFLECT_FIELD(angleOffset);
  REFLECT_FIELD(everyFrame);
}

void FaceAngleSimple::OnEnable() {
  rb2d = engine::Ref<engine::Body2D>(Object().Get<engine::Body2D>());
  Face();
}

void FaceAngleSimple::OnFrame() {
  if (everyFrame) Face();
}

void FaceAngleSimple::Face() {
  const engine::Body2D* body = rb2d.Get();
  if (body == nullptr) return;
  const engine::Vec2 velocity = body->Velocity();
  // Converts radians to degrees: velocity (0, 2) gives 90, and (0, 0) gives 0, leaving just the
  // offset.
  const float degrees = std::atan2(velocity.y, velocity.x) * 57.29578f;
  Transform().SetLocalEuler(engine::Vec3(0.0f, 0.0f, degrees + angleOffset));
}
