/*
 * Registers the hook component with reflection, listing no fields of its own.
 */
#include "foundation/SpriteAnimation/SpriteAnimatorCallbackHooks.h"

#include "engine/reflect/Reflect.h"

REFLECT_TYPE(SpriteAnimatorCallbackHooks, engine::Component) {}
