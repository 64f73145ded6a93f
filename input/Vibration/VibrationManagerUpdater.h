#pragma once

#include "engine/core/Component.h"

// Runs the vibration manager's strength fade once a frame on the unscaled clock, and switches
// itself off when no fade is left.
class VibrationManagerUpdater final : public engine::Component {
 protected:
  void OnFrame() override;
};
