/*
 * Gives the float override a named, non-template type of its own.
 */
#pragma once

#include "foundation/SharedUtils/OverrideValue.h"

namespace Tolvane::SharedUtils {

struct OverrideFloat : OverrideValue<float> {};

}  // namespace Tolvane::SharedUtils
