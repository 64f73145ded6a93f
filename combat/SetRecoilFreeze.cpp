/*
 * On entry, copies the flag into the target's Recoil, where it stays after this action ends;
 * without a Recoil it just finishes.
 */
#include "combat/SetRecoilFreeze.h"

#include "combat/Recoil.h"
#include "engine/reflect/Reflect.h"
#include "foundation/FSMUtility.h"

REFLECT_ACTION(SetRecoilFreeze, engine::Action) {
  REFLECT_FIELD(target);
  REFLECT_FIELD(freeze);
}

void SetRecoilFreeze::Reset() {
  target = engine::OwnerObject();
  freeze = engine::BoolParam();
}

void SetRecoilFreeze::OnEnter() {
  if (Recoil* recoil = FSMUtility::GetSafe<Recoil>(target, *this)) recoil->freezeInPlace = freeze.Value();
  Finish();
}
