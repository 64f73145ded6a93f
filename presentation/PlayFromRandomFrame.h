#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class SpriteAnimator;

// Starts the object's sprite animation at a random frame below `frameCount`, so copies of one
// effect do not play in step.
class PlayFromRandomFrame : public engine::Component {
 public:
  int frameCount = 0;
  engine::Ref<SpriteAnimator> animator;

 protected:
  void OnStart() override;
};
