#pragma once

#include "engine/core/Component.h"

// Undoes a mirrored parent each frame: a negative world x scale flips the local x scale. Only x is
// corrected; `x` and `y` are kept for the scene data that sets them.
class KeepWorldScalePositive : public engine::Component {
 public:
  bool x = false;
  bool y = false;

 protected:
  void OnFrame() override;
};
