/*
 * Reads the world size of an object's box collider into up to three outputs, on entry and, with
 * `everyFrame`, on each frame. If the object or its box collider is missing, the outputs keep
 * their last values.
 */
#include "actions/data/BoundsBoxCollider.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxShape.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(BoundsBoxCollider, engine::Action) {
  REFLECT_FIELD(gameObject1);
  REFLECT_FIELD(scaleVector2);
  REFLECT_FIELD(scaleX);
  REFLECT_FIELD(scaleY);
  REFLECT_FIELD(everyFrame);
}

void BoundsBoxCollider::Reset() {
  gameObject1 = engine::OwnerObject();
  scaleVector2 = engine::Vec2Param();
  scaleX = engine::FloatParam();
  scaleY = engine::FloatParam();
  everyFrame = false;
}

void BoundsBoxCollider::OnEnter() {
  Compute();
  if (!everyFrame) Finish();
}

void BoundsBoxCollider::OnFrame() { Compute(); }

void BoundsBoxCollider::Compute() {
  engine::SceneObject* object = gameObject1.Resolve(*this);
  const engine::BoxShape* box = object != nullptr ? object->Get<engine::BoxShape>() : nullptr;
  if (box == nullptr) return;
  // The box is aligned to the world axes, so a 1 by 1 collider turned by 45 degrees measures about
  // 1.41 by 1.41.
  const engine::Vec3 size = box->Bounds().Size();
  // Each output is checked on its own, so data may supply just one.
  if (!scaleVector2.IsAbsent()) scaleVector2.SetValue(engine::Vec2(size.x, size.y));
  if (!scaleX.IsAbsent()) scaleX.SetValue(size.x);
  if (!scaleY.IsAbsent()) scaleY.SetValue(size.y);
}
