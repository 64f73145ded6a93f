/*
 * Registers the empty component with reflection, without any fields.
 */
#include "presentation/NewBehaviourScript.h"

#include "engine/reflect/Reflect.h"

REFLECT_TYPE(NewBehaviourScript, engine::Component) {}
