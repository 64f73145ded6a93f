/*
 * Registers the after-frame hub with reflection, exposing no fields.
 */
#include "foundation/NestedFadeGroup/NestedFadeGroupBaseCallbackHooks.h"

#include "engine/reflect/Reflect.h"

REFLECT_TYPE(Tolvane::NestedFadeGroupBaseCallbackHooks, engine::Component) {}
