/*
 * Sets interpolation mode 2 on the object's body at entry and finishes at once, whether or not a
 * body was found.
 */
#include "actions/movement/SetExtrapolate.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Body2D.h"
#include "engine/reflect/Reflect.h"
#include "foundation/FSMUtility.h"

REFLECT_ACTION(SetExtrapolate, engine::Action) {
  REFLECT_FIELD(gameObject);
}

void SetExtrapolate::Reset() { gameObject = engine::OwnerObject(); }

void SetExtrapolate::OnEnter() {
  if (auto* body = FSMUtility::GetSafe<engine::Body2D>(gameObject, *this)) body->SetInterpolation(2);
  Finish();
}
