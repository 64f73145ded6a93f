#pragma once

#include "engine/core/Ref.h"
#include "foundation/SharedUtils/OverrideValue.h"

namespace Tolvane {

class NestedFadeGroup;

// While enabled, Value is the parent group (none: no parent) instead of the searched one.
struct OverrideNestedFadeGroup : SharedUtils::OverrideValue<engine::Ref<NestedFadeGroup>> {};

}  // namespace Tolvane
