#pragma once

#include "engine/tween/Ease.h"

namespace engine {

// The ease and loop of a tween action, stored as the tween module's numbers.
struct TweenSettings {
  Ease ease = Ease::Linear;
  Loop loop = Loop::None;
};

}  // namespace engine
