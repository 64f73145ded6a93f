#pragma once

#include "engine/core/Component.h"

// Switches the object off once it has fallen below the bottom of the level.
class DestroyOutOfBounds final : public engine::Component {
 public:
  void OnFrame() override;
};
