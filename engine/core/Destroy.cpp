/*
 * Forwards each destroy request to the current Runtime, which does the end-of-frame, delayed or
 * immediate work.
 */
#include "engine/core/Destroy.h"

#include "engine/core/Runtime.h"

namespace engine {

void Destroy(Object& object) { Runtime::Get().Destroy(object); }
void Destroy(Object& object, float seconds) { Runtime::Get().DestroyAfter(object, seconds); }
void DestroyNow(Object& object) { Runtime::Get().DestroyNow(object); }

}  // namespace engine
