#include "foundation/NestedFadeGroup/NestedFadeGroupFloatEvent.h"

#include "engine/reflect/Reflect.h"

REFLECT_TYPE(Tolvane::NestedFadeGroupFloatEvent, Tolvane::NestedFadeGroupBase) {}
