/*
 * Hands a new motor choice to the target's player and finishes in the same call, whether or not
 * anything changed.
 */
#include "input/Vibration/Actions/VibrationPlayerSetMotors.h"

#include "engine/reflect/Reflect.h"
#include "foundation/FSMUtility.h"
#include "input/Vibration/VibrationPlayer.h"

REFLECT_ACTION(VibrationPlayerSetMotors, engine::Action) {
  REFLECT_FIELD(target);
  REFLECT_FIELD(motors);
}

void VibrationPlayerSetMotors::Reset() {
  target = engine::OwnerObject();
  motors = engine::EnumParam<VibrationMotors>(VibrationMotors::All);
}

void VibrationPlayerSetMotors::OnEnter() {
  VibrationPlayer* player = FSMUtility::GetSafe<VibrationPlayer>(target, *this);
  // An unset motors parameter or a choice equal to the present target leaves the player alone.
  if (player != nullptr && !motors.IsNone() && VibrationTarget(motors.Value()) != player->Target()) {
    player->Target(VibrationTarget(motors.Value()));
  }
  Finish();
}
