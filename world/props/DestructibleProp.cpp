/*
 * Registers the marker component with reflection; it has no fields to list.
 */
#include "world/props/DestructibleProp.h"

#include "engine/reflect/Reflect.h"

REFLECT_TYPE(DestructibleProp, engine::Component) {}
