#pragma once

#include "engine/core/Component.h"

namespace Tolvane::SharedUtils {

// A component that plays some animation when asked.
class BaseAnimator : public engine::Component {
 public:
  virtual void StartAnimation() = 0;
};

}  // namespace Tolvane::SharedUtils
