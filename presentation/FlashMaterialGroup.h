#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

// Gives its renderer and the active renderers below it that share its material one private copy
// of that material, and writes `flashAmount` (driven from outside, e.g. by an animation) into
// its "_FlashAmount" each frame. Renderers with another material are left alone.
class FlashMaterialGroup : public engine::Component {
 public:
  float flashAmount = 0.0f;
  engine::Ref<engine::Renderer> renderer;
  engine::Asset<engine::Material> material;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
};
