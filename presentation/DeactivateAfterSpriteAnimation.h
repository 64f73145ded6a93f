#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class SpriteAnimator;

// Plays the object's clip from its first frame when enabled and deactivates the object once the
// clip stops.
class DeactivateAfterSpriteAnimation : public engine::Component {
 public:
  engine::Ref<SpriteAnimator> spriteAnimator;
  float timer = 0.0f;

 protected:
  void OnEnable() override;
  void OnFrame() override;
};
