/*
 * Derives an object's local x and y scale from the current speed of its body. Entry caches body
 * and object, applies the scale once and finishes unless it is to repeat; the physics step then
 * reapplies it. Each pass starts again from 1, so results do not compound.
 */
#include "actions/movement/ProjectileSquash.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/physics/Body2D.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(ProjectileSquash, engine::RigidBodyAction) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(stretchFactor);
  REFLECT_FIELD(stretchMinX);
  REFLECT_FIELD(stretchMaxY);
  REFLECT_FIELD(scaleModifier);
  REFLECT_FIELD(everyFrame);
}

void ProjectileSquash::Reset() {
  gameObject = engine::OwnerObject();
  scaleModifier = engine::FloatParam(1.0f);
  everyFrame = engine::BoolParam(false);
  stretchX = 1.0f;
  stretchY = 1.0f;
}

// Only here, not in OnWake: the machine calls both at creation, so the flag is set either way.
void ProjectileSquash::OnPreprocess() { SetPhysicsStepFlag(); }

void ProjectileSquash::OnEnter() {
  target = engine::Ref<engine::SceneObject>(CacheRigidBody(gameObject));
  Apply();
  if (!everyFrame.Value()) Finish();
}

void ProjectileSquash::OnPhysicsStep() { Apply(); }

void ProjectileSquash::Apply() {
  engine::Body2D* body = rb2d.Get();
  engine::SceneObject* object = target.Get();
  if (body == nullptr || object == nullptr) return;
  // Speed 20 with factor 1.4 gives 0.28, hence x 1.28 and y 0.72 before the limits.
  const float stretch = 0.01f * body->Velocity().Magnitude() * stretchFactor.Value();
  stretchY = 1.0f - stretch;
  stretchX = 1.0f + stretch;
  // x has just a lower limit and y just an upper one. With the default limits they act when a
  // negative factor reverses the effect.
  stretchX = std::max(stretchX, stretchMinX);
  stretchY = std::min(stretchY, stretchMaxY);
  // The modifier comes after the limits, so it can carry the final scale beyond them.
  stretchX *= scaleModifier.Value();
  stretchY *= scaleModifier.Value();
  engine::Transform& t = object->Transform();
  t.SetLocalScale(engine::Vec3(stretchX, stretchY, t.LocalScale().z));
}
