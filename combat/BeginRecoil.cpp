/*
 * Turns an attack angle into a cardinal direction and passes it with the magnitude to the target's
 * Recoil, then finishes.
 */
#include "combat/BeginRecoil.h"

#include "combat/DirectionUtils.h"
#include "combat/Recoil.h"
#include "engine/reflect/Reflect.h"
#include "foundation/FSMUtility.h"

REFLECT_ACTION(BeginRecoil, engine::Action) {
  REFLECT_FIELD(target);
  REFLECT_FIELD(attackDirection);
  REFLECT_FIELD(attackType);
  REFLECT_FIELD(attackMagnitude);
}

void BeginRecoil::Reset() {
  target = engine::OwnerObject();
  attackDirection = engine::FloatParam();
  attackType = engine::IntParam();
  attackMagnitude = engine::FloatParam();
}

void BeginRecoil::OnEnter() {
  // A target without a Recoil is left alone, and the action still finishes, so the state is not
  // held up.
  if (Recoil* recoil = FSMUtility::GetSafe<Recoil>(target, *this)) {
    recoil->RecoilByDirection(DirectionUtils::GetCardinalDirection(attackDirection.Value()), attackMagnitude.Value());
  }
  Finish();
}
