/*
 * Turns the bound goUp value into a single GoUp or GoDown call on the chain it is handed.
 */
#include "world/platforms/MoveLiftChain.h"

#include "engine/reflect/Reflect.h"

#include "world/platforms/LiftChain.h"

REFLECT_ACTION(MoveLiftChain, LiftChainAction) { REFLECT_FIELD(goUp); }

void MoveLiftChain::Apply(LiftChain& liftChain) {
  if (goUp.IsNone()) return;
  if (goUp.Value())
    liftChain.GoUp();
  else
    liftChain.GoDown();
}
