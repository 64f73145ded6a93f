/*
 * Copies the backboard's charm number in its text form into the action's output and finishes
 * within the same call.
 */
#include "ui/screens/GetCharmNumString.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "foundation/FSMUtility.h"
#include "ui/screens/InvCharmBackboard.h"

REFLECT_ACTION(GetCharmNumString, engine::Action) {
  REFLECT_FIELD(target);
  REFLECT_FIELD(storeValue);
}

void GetCharmNumString::Reset() {
  target = engine::OwnerObject();
  storeValue = engine::StringParam();
}

void GetCharmNumString::OnEnter() {
  // Without a backboard the output is left alone, and the action still finishes.
  if (const InvCharmBackboard* backboard = FSMUtility::GetSafe<InvCharmBackboard>(target, *this)) {
    storeValue.SetValue(backboard->charmNumString);
  }
  Finish();
}
