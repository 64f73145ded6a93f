/*
 * Registers the marker and its facing flag with reflection.
 */
#include "world/HazardRespawnMarker.h"

#include "engine/reflect/Reflect.h"

REFLECT_TYPE(HazardRespawnMarker, engine::Component) { REFLECT_FIELD(respawnFacingRight); }
