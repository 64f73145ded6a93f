/*
 * Registers the marker with reflection; it has no fields to expose.
 */
#include "world/SteepSlope.h"

#include "engine/reflect/Reflect.h"

REFLECT_TYPE(SteepSlope, engine::Component) {}
