/*
 * Enables or disables an object's collider on entry, whatever its shape, then finishes.
 */
#include "actions/data/SetCollider.h"

#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"
#include "foundation/FSMUtility.h"

REFLECT_ACTION(SetCollider, engine::Action) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(active);
}

void SetCollider::Reset() {
  gameObject = engine::OwnerObject();
  active = engine::BoolParam(false);
}

void SetCollider::OnEnter() {
  // Nothing is switched when no collider is found.
  if (engine::Shape2D* collider = FSMUtility::GetSafe<engine::Shape2D>(gameObject, *this)) collider->SetEnabled(active.Value());
  Finish();
}
