/*
 * Writes the flag that Walker reads only while waiting for its conditions; a walker already under
 * way is unaffected.
 */
#include "combat/SetWalkerStartInactive.h"

#include "combat/Walker.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(SetWalkerStartInactive, WalkerAction) {
  REFLECT_FIELD(startInactive);
}

void SetWalkerStartInactive::Reset() {
  WalkerAction::Reset();
  startInactive = engine::BoolParam();
}

void SetWalkerStartInactive::Apply(Walker& walker) { walker.startInactive = startInactive.Value(); }
