/*
 * Registers the marker with reflection; it has no fields to expose.
 */
#include "world/DontClinkGates.h"

#include "engine/reflect/Reflect.h"

REFLECT_TYPE(DontClinkGates, engine::Component) {}
