/*
 * Looks up the FadeGroup through the target, starts its fade and finishes in the same entry, so
 * the machine does not wait for the fade; a missing group is skipped.
 */
#include "ui/hud/FadeGroupDown.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "foundation/FSMUtility.h"
#include "ui/hud/FadeGroup.h"

REFLECT_ACTION(FadeGroupDown, engine::Action) {
  REFLECT_FIELD(target);
  REFLECT_FIELD(fast);
}

void FadeGroupDown::Reset() {
  target = engine::OwnerObject();
  fast = engine::BoolParam();
}

void FadeGroupDown::OnEnter() {
  if (FadeGroup* group = FSMUtility::GetSafe<FadeGroup>(target, *this)) {
    if (fast.Value()) {
      group->FadeDownFast();
    } else {
      group->FadeDown();
    }
  }
  Finish();
}
