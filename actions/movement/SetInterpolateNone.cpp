/*
 * Sets interpolation mode 0 on the object's body at entry, then finishes in the same call, even
 * when there is no body to change.
 */
#include "actions/movement/SetInterpolateNone.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Body2D.h"
#include "engine/reflect/Reflect.h"
#include "foundation/FSMUtility.h"

REFLECT_ACTION(SetInterpolateNone, engine::Action) {
  REFLECT_FIELD(gameObject);
}

void SetInterpolateNone::Reset() { gameObject = engine::OwnerObject(); }

void SetInterpolateNone::OnEnter() {
  if (auto* body = FSMUtility::GetSafe<engine::Body2D>(gameObject, *this)) body->SetInterpolation(0);
  Finish();
}
