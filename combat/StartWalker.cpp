/*
 * Starts the walker through StartMoving or Go, depending on whether a direction was chosen.
 */
#include "combat/StartWalker.h"

#include "combat/Walker.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(StartWalker, WalkerAction) {
  REFLECT_FIELD(walkRight);
}

void StartWalker::Reset() {
  WalkerAction::Reset();
  walkRight = engine::BoolParam::None();
}

void StartWalker::Apply(Walker& walker) {
  if (walkRight.IsNone()) walker.StartMoving();
  else walker.Go(walkRight.Value() ? 1 : -1);
  // Done last, because a turn begun above sets the cool-down again.
  walker.ClearTurnCooldown();
}
