/*
 * Registers the marker with reflection; it has no fields to expose.
 */
#include "world/BigBouncer.h"

#include "engine/reflect/Reflect.h"

REFLECT_TYPE(BigBouncer, engine::Component) {}
