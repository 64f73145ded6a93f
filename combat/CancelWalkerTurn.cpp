/*
 * Forwards the action to CancelTurn on the walker it is given.
 */
#include "combat/CancelWalkerTurn.h"

#include "combat/Walker.h"
#include "engine/reflect/Reflect.h"

REFLECT_ACTION(CancelWalkerTurn, WalkerAction) {}

void CancelWalkerTurn::Apply(Walker& walker) { walker.CancelTurn(); }
