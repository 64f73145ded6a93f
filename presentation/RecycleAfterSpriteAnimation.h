#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class SpriteAnimator;

// Plays the object's clip from its first frame when enabled and gives the object back to the
// pool once the clip stops (a looping clip never does).
class RecycleAfterSpriteAnimation : public engine::Component {
 public:
  engine::Ref<SpriteAnimator> spriteAnimator;
  bool randomiseRotation = false;
  float timer = 0.0f;

 protected:
  void OnEnable() override;
  void OnFrame() override;
};
