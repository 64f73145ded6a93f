/*
 * Registers the marker with the reflection system; it has no fields.
 */
#include "foundation/ActiveRecycler.h"

#include "engine/reflect/Reflect.h"

REFLECT_TYPE(ActiveRecycler, engine::Component) {}
