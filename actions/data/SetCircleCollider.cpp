/*
 * Enables or disables an object's circle collider once on entry, then finishes.
 */
#include "actions/data/SetCircleCollider.h"

#include "engine/physics/CircleShape.h"
#include "engine/reflect/Reflect.h"
#include "foundation/FSMUtility.h"

REFLECT_ACTION(SetCircleCollider, engine::Action) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(active);
}

void SetCircleCollider::Reset() {
  gameObject = engine::OwnerObject();
  // After a reset the action switches the collider off unless active is changed.
  active = engine::BoolParam(false);
}

void SetCircleCollider::OnEnter() {
  if (engine::CircleShape* collider = FSMUtility::GetSafe<engine::CircleShape>(gameObject, *this)) collider->SetEnabled(active.Value());
  Finish();
}
