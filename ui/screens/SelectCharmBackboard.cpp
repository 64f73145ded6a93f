/*
 * Finds the backboard component on the target and calls its selection; the action finishes in the
 * same call, whether or not a backboard was found.
 */
#include "ui/screens/SelectCharmBackboard.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "foundation/FSMUtility.h"
#include "ui/screens/InvCharmBackboard.h"

REFLECT_ACTION(SelectCharmBackboard, engine::Action) {
  REFLECT_FIELD(target);
}

void SelectCharmBackboard::Reset() { target = engine::OwnerObject(); }

void SelectCharmBackboard::OnEnter() {
  if (InvCharmBackboard* backboard = FSMUtility::GetSafe<InvCharmBackboard>(target, *this)) backboard->SelectCharm();
  Finish();
}
