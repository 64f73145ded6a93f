#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "foundation/NestedFadeGroup/NestedFadeGroupBase.h"

namespace engine {
class Sprite;
class SpriteDraw;
}  // namespace engine

namespace Tolvane {

// Shows the total on the sprite renderer of its object: as the colour's alpha (the renderer is
// off at 0), or as a frame of `frames` picked by the total. Without a renderer it removes itself.
class NestedFadeGroupSpriteRenderer : public NestedFadeGroupBase {
 public:
  enum class DisplayType : int32_t { Alpha = 0, Frames = 1 };

  DisplayType displayType = DisplayType::Alpha;
  std::vector<engine::Asset<engine::Sprite>> frames;
  engine::Ref<engine::SpriteDraw> spriteRenderer;

  engine::Color Color();
  void SetColor(engine::Color value);
  // The renderer's colour with alpha 1.
  engine::Color BaseColor();
  void SetBaseColor(engine::Color value);
  engine::Asset<engine::Sprite> Sprite();
  void SetSprite(engine::Asset<engine::Sprite> sprite);

  void OnLateUpdate() override;

 protected:
  void GetMissingReferences() override;
  void OnComponentAdded() override;
  void OnAlphaChanged(float alpha) override;
};

}  // namespace Tolvane
