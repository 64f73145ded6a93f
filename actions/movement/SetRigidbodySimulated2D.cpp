/*
 * Copies a flag to the body's simulation switch and finishes at once, with or without a body. The
 * flag is read at entry, so later changes wait for the next entry.
 */
#include "actions/movement/SetRigidbodySimulated2D.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Body2D.h"
#include "engine/reflect/Reflect.h"
#include "foundation/FSMUtility.h"

REFLECT_ACTION(SetRigidbodySimulated2D, engine::Action) {
  REFLECT_FIELD(gameObject);
  REFLECT_FIELD(isSimulated);
}

void SetRigidbodySimulated2D::Reset() {
  gameObject = engine::OwnerObject();
  isSimulated = engine::BoolParam(true);
}

void SetRigidbodySimulated2D::OnEnter() {
  if (auto* body = FSMUtility::GetSafe<engine::Body2D>(gameObject, *this)) body->SetSimulated(isSimulated.Value());
  Finish();
}
