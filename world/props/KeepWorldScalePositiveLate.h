#pragma once

#include "engine/core/Component.h"

// Undoes a mirrored parent after all per-frame work, so it sees what the frame turned: a negative world x scale flips the local x scale. Only x is
// corrected; `x` and `y` are kept for the scene data that sets them.
class KeepWorldScalePositiveLate : public engine::Component {
 public:
  bool x = false;
  bool y = false;

 protected:
  void OnLateFrame() override;
};
