/*
 * Registers the marker and its facing flag with reflection.
 */
#include "world/RespawnMarker.h"

#include "engine/reflect/Reflect.h"

REFLECT_TYPE(RespawnMarker, engine::Component) { REFLECT_FIELD(respawnFacingRight); }
