/*
 * Starts the fade and finishes at once, without waiting for full alpha; when no FadeGroup is found
 * it just finishes.
 */
#include "ui/hud/FadeGroupUp.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "foundation/FSMUtility.h"
#include "ui/hud/FadeGroup.h"

REFLECT_ACTION(FadeGroupUp, engine::Action) {
  REFLECT_FIELD(target);
}

void FadeGroupUp::Reset() { target = engine::OwnerObject(); }

void FadeGroupUp::OnEnter() {
  if (FadeGroup* group = FSMUtility::GetSafe<FadeGroup>(target, *this)) group->FadeUp();
  Finish();
}
