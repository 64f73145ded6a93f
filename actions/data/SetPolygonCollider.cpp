/*
 * Enables or disables an object's polygon collider once on entry, then finishes.
 */
#include "actions/data/SetPolygonCollider.h"

#include "engine/physics/PolygonShape.h"
#include "engine/reflect/Reflect.h"
#include "foundation/FSMUtility.h"

REFLECT_ACTION(SetPolygonCollider, engine::Action) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(active);
}

void SetPolygonCollider::Reset() {
  gameObject = engine::OwnerObject();
  active = engine::BoolParam(false);
}

void SetPolygonCollider::OnEnter() {
  // Without a polygon collider nothing is switched, and the action finishes all the same.
  if (engine::PolygonShape* collider = FSMUtility::GetSafe<engine::PolygonShape>(gameObject, *this)) collider->SetEnabled(active.Value());
  Finish();
}
