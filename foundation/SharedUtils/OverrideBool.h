/*
 * Gives the bool override a named, non-template type of its own.
 */
#pragma once

#include "foundation/SharedUtils/OverrideValue.h"

namespace Tolvane::SharedUtils {

struct OverrideBool : OverrideValue<bool> {};

}  // namespace Tolvane::SharedUtils
