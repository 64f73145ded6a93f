/*
 * Puts a steaming stun before the flight; the inherited landing step does the bursting.
 */
#include "combat/CorpseDeathStunChunker.h"

#include "engine/particles/ParticleEmitter.h"
#include "engine/reflect/Reflect.h"

REFLECT_TYPE(CorpseDeathStunChunker, CorpseChunker) { REFLECT_FIELD(stunSteam); }

void CorpseDeathStunChunker::Begin() { StartRoutine(Stun(stunSteam.Get())); }
