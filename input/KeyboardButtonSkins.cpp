/*
 * Registers a component type that has no fields to reflect.
 */
#include "input/KeyboardButtonSkins.h"

#include "engine/reflect/Reflect.h"

REFLECT_TYPE(KeyboardButtonSkins, engine::Component) {}
