/*
 * Registers the component with reflection and gives it no fields.
 */
#include "presentation/PaintSplat.h"

#include "engine/reflect/Reflect.h"

REFLECT_TYPE(PaintSplat, engine::Component) {}
