/*
 * Writes a box collider's size and offset as whole vectors on entry, then finishes.
 */
#include "actions/data/SetBoxCollider2DSizeVector.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxShape.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(SetBoxCollider2DSizeVector, engine::Action) {
  REFLECT_FIELD(gameObject1);
  REFLECT_FIELD(size);
  REFLECT_FIELD(offset);
}

void SetBoxCollider2DSizeVector::Reset() {
  gameObject1 = engine::OwnerObject();
  // None means leave alone, so an action just reset changes neither vector.
  size = engine::Vec2Param::None();
  offset = engine::Vec2Param::None();
}

void SetBoxCollider2DSizeVector::OnEnter() {
  engine::SceneObject* object = gameObject1.Resolve(*this);
  // A missing object or box skips both writes.
  engine::BoxShape* box = object != nullptr ? object->Get<engine::BoxShape>() : nullptr;
  if (box != nullptr) {
    if (!size.IsNone()) box->SetSize(size.Value());
    if (!offset.IsNone()) box->SetOffset(offset.Value());
  }
  Finish();
}
