/*
 * Sets the trigger flag of an object's collider once on entry, then finishes.
 */
#include "actions/data/SetBoxColliderTrigger.h"

#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"
#include "foundation/FSMUtility.h"

REFLECT_ACTION(SetBoxColliderTrigger, engine::Action) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(trigger);
}

void SetBoxColliderTrigger::Reset() {
  gameObject = engine::OwnerObject();
  trigger = engine::BoolParam(false);
}

void SetBoxColliderTrigger::OnEnter() {
  // Asks for the base shape type, so the collider need not be a box.
  if (engine::Shape2D* collider = FSMUtility::GetSafe<engine::Shape2D>(gameObject, *this)) collider->SetTrigger(trigger.Value());
  Finish();
}
