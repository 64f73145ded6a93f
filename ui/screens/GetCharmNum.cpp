/*
 * Copies the charm number from the target's backboard into the action's output and finishes within
 * the same call.
 */
#include "ui/screens/GetCharmNum.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "foundation/FSMUtility.h"
#include "ui/screens/InvCharmBackboard.h"

REFLECT_ACTION(GetCharmNum, engine::Action) {
  REFLECT_FIELD(target);
  REFLECT_FIELD(storeValue);
}

void GetCharmNum::Reset() {
  target = engine::OwnerObject();
  storeValue = engine::IntParam();
}

void GetCharmNum::OnEnter() {
  // Without a backboard the output keeps its earlier value.
  if (const InvCharmBackboard* backboard = FSMUtility::GetSafe<InvCharmBackboard>(target, *this)) {
    storeValue.SetValue(backboard->charmNum);
  }
  Finish();
}
