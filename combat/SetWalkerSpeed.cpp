/*
 * Overwrites the walker's speeds, which a walking walker picks up on its next update. They are
 * signed velocities, so walkSpeedL must be negative to move left.
 */
#include "combat/SetWalkerSpeed.h"

#include "combat/Walker.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(SetWalkerSpeed, WalkerAction) {
  REFLECT_FIELD(walkSpeedL);
  REFLECT_FIELD(walkSpeedR);
}

void SetWalkerSpeed::Reset() {
  WalkerAction::Reset();
  walkSpeedL = engine::FloatParam::None();
  walkSpeedR = engine::FloatParam::None();
}

void SetWalkerSpeed::Apply(Walker& walker) {
  if (!walkSpeedL.IsNone()) walker.walkSpeedL = walkSpeedL.Value();
  if (!walkSpeedR.IsNone()) walker.walkSpeedR = walkSpeedR.Value();
}
