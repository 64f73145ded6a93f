/*
 * Copies the offset of an object's box collider into a vector and two separate floats, on entry
 * and, with `everyFrame`, on each frame. Compute does the work for both calls.
 */
#include "actions/data/BoxColliderOffset.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxShape.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(BoxColliderOffset, engine::Action) {
  REFLECT_FIELD(gameObject1);
  REFLECT_FIELD(offsetVector2);
  REFLECT_FIELD(offsetX);
  REFLECT_FIELD(offsetY);
  REFLECT_FIELD(everyFrame);
}

void BoxColliderOffset::Reset() {
  gameObject1 = engine::OwnerObject();
  offsetVector2 = engine::Vec2Param();
  offsetX = engine::FloatParam();
  offsetY = engine::FloatParam();
  everyFrame = false;
}

void BoxColliderOffset::OnEnter() {
  Compute();
  if (!everyFrame) Finish();
}

void BoxColliderOffset::OnFrame() { Compute(); }

void BoxColliderOffset::Compute() {
  engine::SceneObject* object = gameObject1.Resolve(*this);
  const engine::BoxShape* box = object != nullptr ? object->Get<engine::BoxShape>() : nullptr;
  // A missing object and a missing collider both end here, with the outputs left at their earlier
  // values.
  if (box == nullptr) return;
  const engine::Vec2 offset = box->Offset();
  // An absent output is skipped without affecting the others, so data can take x alone.
  if (!offsetVector2.IsAbsent()) offsetVector2.SetValue(offset);
  if (!offsetX.IsAbsent()) offsetX.SetValue(offset.x);
  if (!offsetY.IsAbsent()) offsetY.SetValue(offset.y);
}
