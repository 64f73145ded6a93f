/*
 * Rotates an object to point along its body's velocity. OnEnter caches the object and body,
 * applies the angle and finishes unless everyFrame is set; otherwise the physics step keeps
 * applying it.
 */
#include "actions/movement/FaceAngle.h"

#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body2D.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(FaceAngle, engine::RigidBodyAction) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(angleOffset);
  REFLECT_FIELD(everyFrame);
}

void FaceAngle::Reset() {
  gameObject = engine::OwnerObject();
  angleOffset = engine::FloatParam(0.0f);
  everyFrame = false;
}

void FaceAngle::OnPreprocess() { SetPhysicsStepFlag(); }
void FaceAngle::OnWake() { SetPhysicsStepFlag(); }

void FaceAngle::OnEnter() {
  target = engine::Ref<engine::SceneObject>(CacheRigidBody(gameObject));
  DoAngle();
  if (!everyFrame) Finish();
}

void FaceAngle::OnPhysicsStep() { DoAngle(); }

void FaceAngle::DoAngle() {
  engine::SceneObject* t = target.Get();
  const engine::Body2D* body = rb2d.Get();
  if (t == nullptr || body == nullptr) return;
  const engine::Vec2 v = body->Velocity();
  // The offset suits art that does not point along +x: velocity (0, 5) gives 90 degrees, and an
  // offset of -90 makes it 0.
  const float angle = engine::Math::Atan2Deg(v.y, v.x) + angleOffset.Value();
  t->Transform().SetLocalEuler(engine::Vec3(0.0f, 0.0f, angle));
}
