/*
 * State-machine step that reads attackDirection on entry and passes it, with three false flags, to
 * RecieveDeathEvent on the target's death effects; it finishes whether or not any were found.
 */
#include "combat/SendDeathEvent.h"

#include "engine/reflect/Reflect.h"

#include "combat/EnemyDeathEffects.h"
#include "foundation/FSMUtility.h"

REFLECT_ACTION(SendDeathEvent, engine::Action) {
  REFLECT_FIELD(target);
  REFLECT_FIELD(attackDirection);
}

void SendDeathEvent::Reset() {
  target = engine::OwnerObject();
  attackDirection = engine::FloatParam();
}

void SendDeathEvent::OnEnter() {
  if (EnemyDeathEffects* effects = FSMUtility::GetSafe<EnemyDeathEffects>(target, *this)) {
    effects->RecieveDeathEvent(attackDirection.Value(), false, false, false);
  }
  Finish();
}
