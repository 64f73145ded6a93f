#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteDraw;
class TextLabel;
class UiCanvasGroup;
}  // namespace engine

// Lets a canvas group fade the sprites and text meshes under it, which the group does not fade
// by itself: everything starts invisible and, from the second frame on, takes the group's
// alpha whenever it changes (colours are kept).
class CanvasGroupRemap final : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SpriteDraw>> spriteRenderers;
  std::vector<engine::Ref<engine::TextLabel>> texts;
  engine::Ref<engine::UiCanvasGroup> group;
  float alpha = 0.0f;
  bool skippedFirstUpdate = false;

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  void Apply(float value);
};
