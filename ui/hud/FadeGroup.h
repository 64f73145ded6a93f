#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteDraw;
class TextLabel;
}  // namespace engine
namespace Tolvane {
class NestedFadeGroupBase;
}
class InvAnimateUpAndDown;

// Fades sprites, text labels, nested fade groups and inventory item animators in and out as one
// unit (prompts, the map-marker menu). Counts game time, or unscaled time with `isRealtime`.
// A fade time of 0 or less ends that fade on its first frame. Empty list entries are skipped.
class FadeGroup final : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SpriteDraw>> spriteRenderers;
  std::vector<engine::Ref<engine::TextLabel>> texts;
  std::vector<engine::Ref<InvAnimateUpAndDown>> animators;
  std::vector<engine::Ref<Tolvane::NestedFadeGroupBase>> nestedFadeGroupBases;
  float fadeInTime = 0.2f;
  float fadeOutTime = 0.2f;
  float fadeOutTimeFast = 0.2f;
  bool isRealtime = false;
  float fullAlpha = 1.0f;
  float downAlpha = 0.0f;
  bool disableRenderersOnEnable = false;
  // 0 idle, 1 fading up, 2 fading down.
  int state = 0;
  float timer = 0.0f;
  float currentAlpha = 0.0f;
  float currentFadeOutDuration = 0.0f;

  // From alpha 0 with every renderer switched on.
  void FadeUp();
  // From where the group is shown now over the whole fade-out time.
  void FadeDown();
  void FadeDownFast();
  void DisableRenderers();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;

 private:
  void StartFadeDown(float duration);
  void SetAlpha(float alpha);
};
