/*
 * Stateless pass-throughs to engine::Memory; every Usage call takes a new reading.
 */
#include "flow/TransitionMemory.h"

#include "engine/platform/Memory.h"

namespace TransitionMemory {

int64_t Usage() { return engine::Memory::ReservedBytes() - engine::Memory::UnusedReservedBytes(); }

void Collect() { engine::Memory::Collect(); }

}  // namespace TransitionMemory
