/*
 * Stops the walker with a reason that has no timer.
 */
#include "combat/StopWalker.h"

#include "combat/Walker.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(StopWalker, WalkerAction) {}

void StopWalker::Apply(Walker& walker) { walker.Stop(Walker::StopReasons::Controlled); }
