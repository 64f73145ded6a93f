/*
 * Puts the base class's stun, without steam, before the normal start.
 */
#include "combat/CorpseDeathStun.h"

#include "engine/reflect/Reflect.h"

REFLECT_TYPE(CorpseDeathStun, Corpse) {}

void CorpseDeathStun::Begin() { StartRoutine(Stun(nullptr)); }
