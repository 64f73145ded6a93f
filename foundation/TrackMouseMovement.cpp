/*
 * Registers the component with reflection; no fields are listed for it.
 */
#include "foundation/TrackMouseMovement.h"

#include "engine/reflect/Reflect.h"

REFLECT_TYPE(TrackMouseMovement, engine::Component) {}
