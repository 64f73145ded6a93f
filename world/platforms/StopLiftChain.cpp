/*
 * Forwards the action to a single Stop call on the given chain.
 */
#include "world/platforms/StopLiftChain.h"

#include "engine/reflect/Reflect.h"

#include "world/platforms/LiftChain.h"

REFLECT_ACTION(StopLiftChain, LiftChainAction) {}

void StopLiftChain::Apply(LiftChain& liftChain) { liftChain.Stop(); }
