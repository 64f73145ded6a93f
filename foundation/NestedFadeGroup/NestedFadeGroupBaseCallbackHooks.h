#pragma once

#include "foundation/SharedUtils/LateUpdateCallbackHook.h"

namespace Tolvane {

// The after-frame hub every fade component refreshes from.
class NestedFadeGroupBaseCallbackHooks final
    : public SharedUtils::Generic::LateUpdateCallbackHook<NestedFadeGroupBaseCallbackHooks> {};

}  // namespace Tolvane
