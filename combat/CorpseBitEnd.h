#pragma once

#include "engine/core/Component.h"

// Settles a loose corpse piece once its timer runs out: the body stops for good, its bouncing
// ends and its outline no longer collides.
class CorpseBitEnd final : public engine::Component {
 public:
  // Seconds.
  float timer = 0.0f;
  bool stopped = false;

  void OnFrame() override;
};
