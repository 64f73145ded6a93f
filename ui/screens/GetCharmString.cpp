/*
 * Copies a player-data bool's name, not its value, from the target's backboard into the action's
 * output, then finishes.
 */
#include "ui/screens/GetCharmString.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "foundation/FSMUtility.h"
#include "ui/screens/InvCharmBackboard.h"

REFLECT_ACTION(GetCharmString, engine::Action) {
  REFLECT_FIELD(target);
  REFLECT_FIELD(storeValue);
}

void GetCharmString::Reset() {
  target = engine::OwnerObject();
  storeValue = engine::StringParam();
}

void GetCharmString::OnEnter() {
  // Without a backboard the output keeps its earlier text.
  if (const InvCharmBackboard* backboard = FSMUtility::GetSafe<InvCharmBackboard>(target, *this)) {
    storeValue.SetValue(backboard->gotCharmString);
  }
  Finish();
}
