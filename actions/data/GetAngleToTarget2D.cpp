/*
 * Measures the direction from one object to another, shifted by an offset, on entry and, with
 * everyFrame, on later frames. OnEnter must run first because it fills `self`, which Compute
 * reads.
 */
#include "actions/data/GetAngleToTarget2D.h"

#include "actions/data/Angles.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(GetAngleToTarget2D, engine::Action) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(target);
  REFLECT_FIELD(offsetX);
  REFLECT_FIELD(offsetY);
  REFLECT_FIELD(storeAngle);
  REFLECT_FIELD(x);
  REFLECT_FIELD(y);
  REFLECT_FIELD(everyFrame);
}

void GetAngleToTarget2D::Reset() {
  gameObject = engine::OwnerObject();
  target = engine::ObjectParam();
  offsetX = engine::FloatParam();
  offsetY = engine::FloatParam();
  storeAngle = engine::FloatParam();
  x = engine::FloatParam();
  y = engine::FloatParam();
  everyFrame = false;
}

void GetAngleToTarget2D::OnEnter() {
  // The owner is resolved once and kept in `self`, so later frames measure from the same object;
  // the target is fetched anew in each Compute.
  self = engine::ObjectParam(engine::Ref<engine::SceneObject>(gameObject.Resolve(*this)));
  if (offsetX.IsNone()) offsetX.value = 0.0f;
  if (offsetY.IsNone()) offsetY.value = 0.0f;
  Compute();
  if (!everyFrame) Finish();
}

void GetAngleToTarget2D::OnFrame() { Compute(); }

void GetAngleToTarget2D::Compute() {
  engine::SceneObject* owner = self.Get();
  engine::SceneObject* other = target.Get();
  if (owner == nullptr || other == nullptr) return;
  const engine::Vec3 o = owner->Transform().Position();
  const engine::Vec3 t = other->Transform().Position();
  // Owner (1, 1), target (1, 3) and offsetX 2 pass 2 and 2, which gives 45 degrees.
  storeAngle.SetValue(data::AngleDeg(t.y + offsetY.Value() - o.y, t.x + offsetX.Value() - o.x));
}
