#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteDraw;
}

// Hides a sprite while its object is above, or below, a height.
class MaskByYPos : public engine::Component {
 public:
  engine::Ref<engine::SpriteDraw> spriteRenderer;
  float yPos = 0.0f;
  bool maskIfAboveY = false;
  bool maskIfBelowY = false;

  void OnEnable() override;
  void OnFrame() override;
};
