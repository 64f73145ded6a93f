/*
 * Points an object along its body's velocity, in either world or local rotation. Entry applies the
 * angle once and finishes unless everyFrame is set, in which case each physics step recomputes it.
 */
#include "actions/movement/FaceAngleV2.h"

#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body2D.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(FaceAngleV2, engine::RigidBodyAction) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(angleOffset);
  REFLECT_FIELD(everyFrame);
  REFLECT_FIELD(worldSpace);
}

void FaceAngleV2::Reset() {
  gameObject = engine::OwnerObject();
  angleOffset = engine::FloatParam(0.0f);
  everyFrame = false;
  worldSpace = engine::BoolParam();
}

void FaceAngleV2::OnPreprocess() { SetPhysicsStepFlag(); }
void FaceAngleV2::OnWake() { SetPhysicsStepFlag(); }

void FaceAngleV2::OnEnter() {
  target = engine::Ref<engine::SceneObject>(CacheRigidBody(gameObject));
  DoAngle();
  if (!everyFrame) Finish();
}

void FaceAngleV2::OnPhysicsStep() { DoAngle(); }

void FaceAngleV2::DoAngle() {
  engine::SceneObject* t = target.Get();
  const engine::Body2D* body = rb2d.Get();
  if (t == nullptr || body == nullptr) return;
  const engine::Vec2 v = body->Velocity();
  const float angle = engine::Math::Atan2Deg(v.y, v.x) + angleOffset.Value();
  const engine::Vec3 euler(0.0f, 0.0f, angle);
  // The two differ only under a rotated parent: with the parent turned 30 degrees about z, an
  // angle of 90 set locally shows as 120 in the world.
  if (worldSpace.Value()) {
    t->Transform().SetEuler(euler);
  } else {
    t->Transform().SetLocalEuler(euler);
  }
}
