/*
 * Picks a facing, 1 for right or -1 for left, and hands it to Walker::ChangeFacing.
 */
#include "combat/SetWalkerFacing.h"

#include "combat/Walker.h"
#include "engine/core/Random.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(SetWalkerFacing, WalkerAction) {
  REFLECT_FIELD(walkRight);
  REFLECT_FIELD(randomStartDir);
}

void SetWalkerFacing::Reset() {
  WalkerAction::Reset();
  walkRight = engine::BoolParam::None();
  randomStartDir = engine::BoolParam();
}

void SetWalkerFacing::Apply(Walker& walker) {
  int facing = 0;
  // The random choice wins over walkRight; with neither, the return keeps a facing of 0 from
  // reaching the walker.
  if (randomStartDir.Value()) facing = engine::Random::Int(0, 2) == 0 ? -1 : 1;
  else if (!walkRight.IsNone()) facing = walkRight.Value() ? 1 : -1;
  else return;
  walker.ChangeFacing(facing);
}
