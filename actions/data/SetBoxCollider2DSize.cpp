/*
 * Changes chosen parts of a box collider's size and offset on entry, then finishes; a missing
 * object or box changes nothing.
 */
#include "actions/data/SetBoxCollider2DSize.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxShape.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(SetBoxCollider2DSize, engine::Action) {
  REFLECT_FIELD(gameObject1);
  REFLECT_FIELD(width);
  REFLECT_FIELD(height);
  REFLECT_FIELD(offsetX);
  REFLECT_FIELD(offsetY);
}

void SetBoxCollider2DSize::Reset() {
  gameObject1 = engine::OwnerObject();
  width = engine::FloatParam::None();
  height = engine::FloatParam::None();
  offsetX = engine::FloatParam::None();
  offsetY = engine::FloatParam::None();
}

void SetBoxCollider2DSize::OnEnter() {
  engine::SceneObject* object = gameObject1.Resolve(*this);
  engine::BoxShape* box = object != nullptr ? object->Get<engine::BoxShape>() : nullptr;
  if (box != nullptr) {
    // Starts from the current size so that a part left none survives: 2 by 3 with only width 5
    // given becomes 5 by 3.
    engine::Vec2 size = box->Size();
    if (!width.IsNone()) size.x = width.Value();
    if (!height.IsNone()) size.y = height.Value();
    if (!offsetX.IsNone()) box->SetOffset(engine::Vec2(offsetX.Value(), box->Offset().y));
    // Reads the offset back after the x write, so a new x is kept.
    if (!offsetY.IsNone()) box->SetOffset(engine::Vec2(box->Offset().x, offsetY.Value()));
    box->SetSize(size);
  }
  Finish();
}
