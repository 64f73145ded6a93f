/*
 * Registers the resolution's width and height for reflection by name.
 */
#include "foundation/SharedUtils/ScreenRes.h"

#include "engine/reflect/Reflect.h"

REFLECT_RECORD(Tolvane::SharedUtils::ScreenRes) {
  REFLECT_FIELD(Width);
  REFLECT_FIELD(Height);
}
