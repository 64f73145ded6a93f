#pragma once

#include "foundation/SharedUtils/LateUpdateCallbackHook.h"

// The sprite animators' own after-frame hub: every enabled, started animator steps from it
// once per frame after all per-frame work.
class SpriteAnimatorCallbackHooks final
    : public Tolvane::SharedUtils::Generic::LateUpdateCallbackHook<SpriteAnimatorCallbackHooks> {};
