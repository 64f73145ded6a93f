/*
 * Registers the blur amount for reflection and adds no behaviour.
 */
#include "world/props/BlurControl.h"

#include "engine/reflect/Reflect.h"

REFLECT_TYPE(BlurControl, engine::Component) { REFLECT_FIELD(value); }
