#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class SpriteAnimator;

// Mirrors the clips of one sprite animator onto another (an overlay that plays matching clips):
// each time the source starts a clip the map lists, the target plays the mapped clip.
class RemapSpriteAnimator : public engine::Component {
 public:
  struct AnimationRemap {
    std::string sourceClip;
    std::string targetClip;
  };

  engine::Ref<SpriteAnimator> sourceAnimator;
  engine::Ref<SpriteAnimator> targetAnimator;
  bool syncFrames = true;
  std::vector<AnimationRemap> animationsList;
  std::unordered_map<std::string, std::string> animations;
  bool shouldAnimate = false;
  std::string lastSourceClip;

 protected:
  void OnStart() override;
  void OnFrame() override;
};
