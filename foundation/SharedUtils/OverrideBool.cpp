/*
 * Registers the bool override's members for reflection.
 */
#include "foundation/SharedUtils/OverrideBool.h"

#include "engine/reflect/Reflect.h"

using Tolvane::SharedUtils::OverrideBool;

REFLECT_RECORD(Tolvane::SharedUtils::OverrideBool) {
  // The member is inherited, so its pointer names the base until cast.
  reflect.Field("IsEnabled", static_cast<bool OverrideBool::*>(&OverrideBool::IsEnabled));
  reflect.Field("Value", static_cast<bool OverrideBool::*>(&OverrideBool::Value));
}
