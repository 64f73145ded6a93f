#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class MeshDraw;
}
class SpriteAnimator;

// An inventory item that animates in when its pane is entered and out when it is left. The
// pane's machine calls AnimateUp, AnimateDown and ReplayUpAnim by name; the up animation waits
// `upDelay` seconds of game time first, so a row of items can come in one after another.
class InvAnimateUpAndDown final : public engine::Component {
 public:
  std::string upAnimation;
  std::string downAnimation;
  float upDelay = 0.0f;
  int randomStartFrameSpriteMax = 0;
  engine::Ref<SpriteAnimator> spriteAnimator;
  engine::Ref<engine::MeshDraw> meshRenderer;
  float timer = 0.0f;
  bool animatingDown = false;
  bool readyingAnimUp = false;

  void AnimateUp();
  void AnimateDown();
  void ReplayUpAnim();

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  void SetRenderer(bool on);
};
