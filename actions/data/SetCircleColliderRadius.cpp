/*
 * Writes a radius to an object's circle collider on entry, and on later frames while everyFrame is
 * set.
 */
#include "actions/data/SetCircleColliderRadius.h"

#include "engine/physics/CircleShape.h"
#include "engine/reflect/Reflect.h"
#include "foundation/FSMUtility.h"

REFLECT_ACTION(SetCircleColliderRadius, engine::Action) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(radius);
  REFLECT_FIELD(everyFrame);
}

void SetCircleColliderRadius::Reset() {
  gameObject = engine::OwnerObject();
  radius = engine::FloatParam();
  everyFrame = false;
}

void SetCircleColliderRadius::OnEnter() {
  Apply();
  if (!everyFrame) Finish();
}

void SetCircleColliderRadius::OnFrame() { Apply(); }

void SetCircleColliderRadius::Apply() {
  // Finds the collider and reads the radius anew on each call, so a change to either between
  // frames is picked up.
  if (engine::CircleShape* circle = FSMUtility::GetSafe<engine::CircleShape>(gameObject, *this)) {
    circle->SetRadius(radius.Value());
  }
}
