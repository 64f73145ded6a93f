/*
 * Registers the marker with reflection; it has no fields to expose.
 */
#include "world/NoHardLanding.h"

#include "engine/reflect/Reflect.h"

REFLECT_TYPE(NoHardLanding, engine::Component) {}
