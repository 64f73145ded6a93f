/*
 * Registers the component type without any reflected fields of its own.
 */
#include "foundation/IncrementRenderQueue.h"

#include "engine/reflect/Reflect.h"

REFLECT_TYPE(IncrementRenderQueue, engine::Component) {}
