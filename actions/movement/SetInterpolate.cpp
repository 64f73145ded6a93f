/*
 * Sets interpolation mode 1 on the object's body at entry and finishes at once, whether or not a
 * body was found.
 */
#include "actions/movement/SetInterpolate.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Body2D.h"
#include "engine/reflect/Reflect.h"
#include "foundation/FSMUtility.h"

REFLECT_ACTION(SetInterpolate, engine::Action) {
  REFLECT_FIELD(gameObject);
}

void SetInterpolate::Reset() { gameObject = engine::OwnerObject(); }

void SetInterpolate::OnEnter() {
  if (auto* body = FSMUtility::GetSafe<engine::Body2D>(gameObject, *this)) body->SetInterpolation(1);
  Finish();
}
