#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "foundation/NestedFadeGroup/NestedFadeGroupBase.h"
#include "foundation/NestedFadeGroup/NestedFadeGroupSpriteRenderer.h"

class SpriteAnimator;

namespace engine {
class MeshDraw;
class ToolkitSprite;
}  // namespace engine

namespace Tolvane {

// Shows the total on the toolkit sprite of its object: as its colour's alpha, or as a frame of
// the animator's clip `clipName` picked by the total (the animator is stopped from driving it;
// the renderer is off at 0). In frame mode, no animator or no such clip changes nothing.
class NestedFadeGroupToolkitSprite : public NestedFadeGroupBase {
 public:
  using DisplayType = NestedFadeGroupSpriteRenderer::DisplayType;

  DisplayType displayType = DisplayType::Alpha;
  std::string clipName;
  engine::Ref<engine::ToolkitSprite> sprite;
  engine::Ref<SpriteAnimator> animator;
  engine::Ref<engine::MeshDraw> meshRenderer;

  engine::Color Color();
  void SetColor(engine::Color value);

  void OnLateUpdate() override;

 protected:
  void GetMissingReferences() override;
  void OnComponentAdded() override;
  void OnAlphaChanged(float alpha) override;
};

}  // namespace Tolvane
