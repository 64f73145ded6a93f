#pragma once

#include <cstdint>

// The memory figure and the collection a scene transition needs, read from the engine's
// memory facade. The memory governor offers the same two operations; these stay until the
// transition calls it instead.
namespace TransitionMemory {

// Reserved memory in use, in bytes: total reserved minus reserved but unused.
int64_t Usage();
// A blocking full collection.
void Collect();

}  // namespace TransitionMemory
