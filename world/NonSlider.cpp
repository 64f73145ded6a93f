/*
 * Registers the marker with reflection; it has no fields to expose.
 */
#include "world/NonSlider.h"

#include "engine/reflect/Reflect.h"

REFLECT_TYPE(NonSlider, engine::Component) {}
