/*
 * On entry, hands the speed to the target's Recoil through its setter rather than the field;
 * without a Recoil it just finishes.
 */
#include "combat/SetRecoilSpeed.h"

#include "combat/Recoil.h"
#include "engine/reflect/Reflect.h"
#include "foundation/FSMUtility.h"

REFLECT_ACTION(SetRecoilSpeed, engine::Action) {
  REFLECT_FIELD(target);
  REFLECT_FIELD(newRecoilSpeed);
}

void SetRecoilSpeed::Reset() {
  target = engine::OwnerObject();
  newRecoilSpeed = engine::FloatParam();
}

void SetRecoilSpeed::OnEnter() {
  if (Recoil* recoil = FSMUtility::GetSafe<Recoil>(target, *this)) recoil->SetRecoilSpeed(newRecoilSpeed.Value());
  Finish();
}
