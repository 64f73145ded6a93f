/*
 * Finishes as soon as it is entered, whether or not a player was found on the target to stop.
 */
#include "input/Vibration/Actions/VibrationPlayerStop.h"

#include "engine/reflect/Reflect.h"
#include "foundation/FSMUtility.h"
#include "input/Vibration/VibrationPlayer.h"

REFLECT_ACTION(VibrationPlayerStop, engine::Action) { REFLECT_FIELD(target); }

void VibrationPlayerStop::OnEnter() {
  if (VibrationPlayer* player = FSMUtility::GetSafe<VibrationPlayer>(target, *this)) player->Stop();
  Finish();
}
