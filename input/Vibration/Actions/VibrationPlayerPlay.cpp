/*
 * The action completes within OnEnter even when the target has no player or a pool is being
 * filled, so it never holds up its state.
 */
#include "input/Vibration/Actions/VibrationPlayerPlay.h"

#include "engine/reflect/Reflect.h"
#include "foundation/FSMUtility.h"
#include "foundation/ObjectPool.h"
#include "input/Vibration/VibrationPlayer.h"

REFLECT_ACTION(VibrationPlayerPlay, engine::Action) { REFLECT_FIELD(target); }

void VibrationPlayerPlay::OnEnter() {
  VibrationPlayer* player = FSMUtility::GetSafe<VibrationPlayer>(target, *this);
  if (player != nullptr && !ObjectPool::IsCreatingPool()) player->Play();
  Finish();
}
