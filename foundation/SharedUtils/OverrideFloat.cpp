/*
 * Registers the float override's members for reflection.
 */
#include "foundation/SharedUtils/OverrideFloat.h"

#include "engine/reflect/Reflect.h"

using Tolvane::SharedUtils::OverrideFloat;

// Both members are inherited, so their pointers name the base until cast.
REFLECT_RECORD(Tolvane::SharedUtils::OverrideFloat) {
  reflect.Field("IsEnabled", static_cast<bool OverrideFloat::*>(&OverrideFloat::IsEnabled));
  reflect.Field("Value", static_cast<float OverrideFloat::*>(&OverrideFloat::Value));
}
