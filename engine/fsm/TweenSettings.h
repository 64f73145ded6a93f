#pragma once

// Above fsm in the layering, used on purpose: tween actions store the tween module's own
// ease and loop numbers (a second copy of the enums would drift from the one tweens run
// on). Ease.h stands on nothing, so no cycle comes of it.
#include "engine/tween/Ease.h"

namespace engine {

// The ease and loop of a tween action, stored as the tween module's numbers.
struct TweenSettings {
  Ease ease = Ease::Linear;
  Loop loop = Loop::None;
};

}  // namespace engine
